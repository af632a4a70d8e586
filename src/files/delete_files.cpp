// Deleting: every tagged file after one confirmation, with progress and a count; and the
// single entry under the cursor (Alt-D), an empty directory included, marked in the list.
#include <string>

#include "browser/browser.h"
#include "browser/list_cells.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "files/file_screens.h"
#include "console/dialogs.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr uint8_t kQuestionAttr = 0x4E;  // yellow on red, whatever the colour settings

// Rows 1-4 blanked in highlite_attr with the frame in cursor_attr.
void framed_rows(PrintCore& p) {
  clear_area(p, 1, 1, 4, 78, p.settings.highlite_attr);
  p.con.cur_attr = p.settings.cursor_attr;
  set_window(p, 1, 1, 4, 78);
  draw_frame(p);
  p.con.cur_attr = p.settings.highlite_attr;
}

std::string count_text(int n) {
  std::string digits = std::to_string(n);
  return std::string(digits.size() < 3 ? 3 - digits.size() : 0, ' ') + digits;
}

int delete_each_tagged(PrintCore& p) {
  int deleted = 0, row = -1, col = 0;
  uint8_t cell[13] = {};
  while (next_tagged_entry(p, row, col, cell)) {
    std::string name = reinterpret_cast<const char*>(cell);
    framed_rows(p);
    write_at(p, 2, 6, " DELETING FILE ..." + name + " Press [Esc] to abort");
    p.machine.present();
    if (esc_waiting(p)) break;
    untag_entry(p, row, col);
    if (p.dos().remove(name.c_str()) == dos_error::ok) ++deleted;
  }
  return deleted;
}

}  // namespace

void delete_tagged(PrintCore& p) {
  const int row = p.con.cur_row, col = p.con.cur_col;
  open_area(p, 1, 1, 4, 78, p.settings.highlite_attr, false);
  framed_rows(p);
  write_at(p, 3, 3, "DELETE ALL OF THE MARK FILES !! (y/n)");
  beep(p, chime::low);
  beep(p, chime::low);
  if (wait_yes_no(p) == 'Y') {
    int deleted = delete_each_tagged(p);
    framed_rows(p);
    write_at(p, 3, 6, count_text(deleted) + " File(s) Deleted.");
    delay(p, 90);
  }
  set_window(p, 1, 1, 4, 78);
  close_window(p);
  p.con.cur_row = row;
  p.con.cur_col = col;
  p.con.cur_attr = p.settings.cursor_attr;
  paint_cursor_bar(p);
}

void delete_entry(PrintCore& p) {
  uint8_t cell[13] = {};
  read_cursor_name(p, cell);
  std::string name = reinterpret_cast<const char*>(cell);
  Keeper kept(p, keep::cursor | keep::locate);
  const int row = kept.row(), col = kept.col();
  clear_area(p, 1, 1, 1, 78, kQuestionAttr);
  p.con.cur_attr = kQuestionAttr;
  write_at(p, 1, 8, " DELETE  FILE?  (y/n) ");
  write_at(p, 1, 51, name);
  bool deleted = false;
  if (wait_yes_no(p) == 'Y') {
    clear_area(p, 1, 10, 1, 78, kQuestionAttr);
    write_at(p, 1, 8, " DELETING FILE ...");
    uint16_t attrs = 0;
    int err = p.dos().get_attributes(name.c_str(), attrs);
    if (!err) {
      err = attrs == dos_attr::directory ? p.dos().remove_directory(name.c_str())
                                         : p.dos().remove(name.c_str());
    }
    deleted = err == dos_error::ok;
    if (!deleted) {
      write_at(p, 1, 9, "File NOT Deleted. ");
      for (int i = 0; i < 2; ++i) {
        beep(p, chime::high);
        beep(p, chime::low);
      }
    }
  }
  // With the information line on, the browser draws it again over the cleared row.
  clear_area(p, 1, 1, 1, 78, info_line_on(p) ? kQuestionAttr : p.settings.normal_attr);
  draw_free_space(p);  // shares row 1 with the question, and a delete changes it
  kept.restore();
  // The entry stays in the list until the next scan, marked as deleted.
  if (deleted && !cell_empty(p, row, col)) set_marker(p, row, col, marker::deleted);
}

}  // namespace qv
