// The page-count preview: the whole job counted once per print mode, nothing written,
// the counts filling in a table as they come.
#include "print/preview.h"

#include "browser/browser.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/messages.h"
#include "print/page_layout.h"
#include "print/print_core.h"
#include "print/print_engine.h"

namespace qv {

namespace {

constexpr int kTableRow = 18;  // the row of mode 0
constexpr int kCountCol = 45;

void table_text(uint8_t* out) {
  int n = 0;
  auto add = [&](const char* s) {
    while (*s) out[n++] = static_cast<uint8_t>(*s++);
  };
  auto run = [&](uint8_t b, int count) {
    for (int i = 0; i < count; ++i) out[n++] = b;
  };
  add(" In print mode   ");
  out[n++] = 0xBA;
  add("                 will print     ");
  out[n++] = 0x0D;
  run(0xCD, 78);
  for (int m = 0; m < 4; ++m) {
    out[n++] = 0x0D;
    run(' ', 23);
    out[n++] = static_cast<uint8_t>('0' + m);
    run(' ', 5);
    out[n++] = 0xBA;
    run(' ', 18);
    add("1 page(s). ");
  }
  out[n] = 0;
}

void show_count(PrintCore& p, int mode) {
  p.con.cur_attr = p.settings.today_attr;
  p.con.cur_row = kTableRow + mode;
  p.con.cur_col = kCountCol;
  locate(p);
  show_number(p, p.job.page_number, 5, Overflow::before);
}

// A key or a right click.
void wait_key_or_right_click(PrintCore& p) {
  if (wait_input(p, [&p] { return p.mouse.mouse_right == 1; }).kind == UserInput::mouse)
    mouse_wait_release(p);
}

// A directory, an empty cell or a file that cannot be read has no pages to count.
bool job_file_readable(PrintCore& p) {
  uint16_t h = 0;
  if (p.dos().open(reinterpret_cast<const char*>(p.job.job_file_name), open_mode::read, h) != 0) return false;
  p.dos().close(h);
  return true;
}

}  // namespace

uint32_t count_pages(PrintCore& p, uint8_t mode) {
  PrintJob& j = p.job;
  p.settings.print_mode = mode;
  j.page_number = 1;
  j.start_page = 1;
  print_job(p);
  // A last page with nothing printed on it is not a page.
  if (j.page_empty && j.page_number > 1) --j.page_number;
  return j.page_number;
}

void preview_pages(PrintCore& p, const uint8_t* name) {
  PrintJob& j = p.job;
  ConsoleState& c = p.con;
  Keeper kept(p, keep::screen);
  const int row = kept.row(), col = kept.col();
  uint8_t mode = p.settings.print_mode;
  bool ended = false;
  for (int i = 0; i < 66; ++i) {
    ended = ended || i >= 12 || name[i] == 0;
    j.job_file_name[i] = ended ? 0 : name[i];
  }
  if (!job_file_readable(p)) {
    not_a_text_file_message(p);
    kept.restore();
    return;
  }
  j.count_only = true;
  c.cur_attr = p.settings.today_attr;
  j.abort_code = abort_code::go_on;
  j.range_done = false;
  p.dos().close(j.output_handle);
  p.dos().close(j.input_handle);

  set_window(p, 15, 0, 22, 79);
  open_window(p);
  draw_frame(p);
  put_string_at(p, 16, 1, reinterpret_cast<const char*>(j.job_file_name));
  uint8_t table[600];
  table_text(table);
  c.win_left = 1;  // continuation lines start at column 1
  c.cur_row = 16;
  c.cur_col = 13;
  locate(p);
  put_string(p, table);
  c.win_left = 0;

  bool stopped = false;
  for (int m = 0; m < 4 && !stopped; ++m) {
    j.page_show_row = static_cast<uint8_t>(kTableRow + m);
    j.page_show_col = kCountCol;
    c.cur_row = row;
    c.cur_col = col;
    count_pages(p, static_cast<uint8_t>(m));
    show_count(p, m);
    stopped = j.abort_code == abort_code::this_file;
  }
  if (!stopped) wait_key_or_right_click(p);

  p.dos().close(j.output_handle);
  p.dos().close(j.input_handle);
  close_window(p);
  p.settings.print_mode = mode;
  kept.restore();
  j.count_only = false;
  j.page_number = 1;
}

}  // namespace qv
