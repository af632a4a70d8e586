// The browser's use of the mouse: picking a cell with the pointer and pacing held buttons.
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "browser/list_cells.h"
#include "console/input.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

void browser_ui::select_pointer_cell(BrowserCore& p) {
  int row = p.con.cur_row, col = p.con.cur_col;
  paint_cell_state(p);
  mouse_to_cell(p);
  bool valid = p.con.cur_row > 4 && p.con.cur_row <= kLastListRow;
  if (valid) {
    p.con.cur_col = snap_to_cell(p.con.cur_col);
    read_cursor_name(p, nullptr);
    valid = p.browser.cursor_name[0] > 0x20;
  }
  p.browser.click_on_cursor = valid && p.con.cur_row == row && p.con.cur_col == col;
  if (!valid) {
    p.con.cur_row = row;
    p.con.cur_col = col;
  }
  paint_cursor_bar(p);
}

void browser_ui::scroll_delay(BrowserCore& p) {
  int speed = p.settings.mouse_scroll_speed;
  if (speed >= 100) return;
  int d = 100 - speed;
  // The shortest pauses were a few thousand empty turns: no measurable time here.
  if (d <= 5) return;
  delay(p, static_cast<uint16_t>(d / 5));
}

}  // namespace qv
