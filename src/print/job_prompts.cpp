// The questions of a print job: copies of a tagged file, the cursor file's confirmation
// (or another path typed over it) and the page range.
#include <cstring>

#include "browser/list_cells.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/page_layout.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "print/print_job_driver.h"

namespace qv {

namespace {

constexpr int kPathMax = 65;
constexpr uint8_t kMaxCopies = 99;

void open_framed(PrintCore& p, int top, int left, int bottom, int right, uint8_t attr) {
  p.con.cur_attr = attr;
  set_window(p, top, left, bottom, right);
  open_window(p);
  draw_frame(p);
}

void place(PrintCore& p, int row, int col) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  set_cursor(p);
}

void blank_cells(PrintCore& p, int row, int col, int count) {
  place(p, row, col);
  for (int i = 0; i < count; ++i) put_char(p, ' ');
  locate(p);
}

// A number entry at row, col; false on Esc. Bad input beeps (read_number) and asks again.
bool ask_number(PrintCore& p, int row, int col, int blank_width, bool& empty, uint16_t& value) {
  for (;;) {
    blank_cells(p, row, col, blank_width);
    show_cursor(p);
    read_line(p, p.con.number_line);
    hide_cursor(p);
    if (p.con.number_line[1] == 0xFF) return false;
    empty = p.con.number_line[2] == 0x0D;
    if (empty || read_number(p, value)) return true;
  }
}

enum class Answer { print, cancel, other_key };

// Enter or a left click prints, Esc or a right click cancels; any other key is kept.
Answer wait_confirmation(PrintCore& p, uint16_t& other) {
  UserInput in = wait_key_or_button(p);
  if (in.kind == UserInput::mouse) {
    bool left = p.mouse.mouse_left;
    mouse_wait_release(p);
    return left ? Answer::print : Answer::cancel;
  }
  uint16_t k = in.word;
  if (key::chr(k) == key::enter_chr) return Answer::print;
  if (key::chr(k) == key::esc_chr) return Answer::cancel;
  other = k;
  return Answer::other_key;
}

// The line entry that the first key of another path starts; false on Esc.
bool type_other_path(PrintCore& p, int row, uint16_t first_key) {
  open_framed(p, row - 1, 1, row + 1, 69, p.settings.highlite_attr);
  uint8_t line[kPathMax + 4] = {kPathMax};
  p.con.pushed_key = key::chr(first_key);
  p.con.pushed_key_set = true;
  place(p, row, 2);
  show_cursor(p);
  read_line(p, line);
  hide_cursor(p);
  p.con.pushed_key_set = false;
  close_window(p);
  if (line[1] == 0xFF) return false;
  if (line[1] > 0) {  // an empty entry keeps the cursor's name
    std::memcpy(p.job.job_file_name, line + 2, line[1]);
    p.job.job_file_name[line[1]] = 0;
  }
  return true;
}

}  // namespace

void ask_copies(PrintCore& p) {
  Keeper s(p, keep::screen);
  int slot = (s.row() - kFirstListRow) * 6 + cell_index(s.col());
  open_framed(p, 1, 5, 3, 27, p.settings.mark_attr);
  put_string_at(p, 2, 6, "How many copies?");
  place(p, 2, 23);
  show_cursor(p);
  read_line(p, p.con.number_line);
  hide_cursor(p);
  uint16_t value = 0;
  if (!line_cancelled_or_empty(p.con.number_line) && read_number(p, value)) {
    // The table holds 1 to 99 copies; 0 would still print one, so it is stored as 1.
    if (value > kMaxCopies) value = kMaxCopies;
    if (value < 1) value = 1;
    p.job.copies_left = static_cast<int16_t>(value);
    if (slot >= 0 && slot < kListCells) p.browser.copies_table[slot] = static_cast<uint8_t>(value);
  }
  close_window(p);
  s.restore();
}

bool confirm_cursor_file(PrintCore& p) {
  Keeper s(p, keep::screen);
  int row = s.row(), col = s.col();
  open_framed(p, row - 1, col - 1, row + 1, col + 12, p.settings.highlite_attr);
  place(p, row, col);
  for (int i = 0; i < 12 && p.job.job_file_name[i]; ++i) put_char(p, p.job.job_file_name[i]);
  uint16_t other = 0;
  Answer a = wait_confirmation(p, other);
  bool go = a == Answer::print || (a == Answer::other_key && type_other_path(p, row, other));
  close_window(p);
  s.restore();
  return go;
}

bool ask_page_range(PrintCore& p) {
  PrintJob& j = p.job;
  Keeper s(p, keep::screen);
  open_framed(p, 10, 25, 15, 55, p.settings.highlite_attr);
  put_string_at(p, 11, 27, "Start at page:");
  bool empty = false;
  uint16_t first = 1, last = 1;
  bool ok = ask_number(p, 11, 41, 3, empty, first);
  if (ok) {
    if (empty || first < 1) first = 1;
    put_string_at(p, 14, 27, "Last page    :");
    for (;;) {
      ok = ask_number(p, 14, 41, 14, empty, last);
      if (!ok) break;
      if (empty) last = first;
      if (last >= first) break;
    }
  }
  close_window(p);
  s.restore();
  if (!ok) {
    j.print_now = 0xFF;
    return false;
  }
  j.start_page = first;
  j.last_page = last;
  j.range_done = false;
  j.print_now = 1;
  j.page_range_print = true;
  j.skipping = first > 1;
  return true;
}

}  // namespace qv
