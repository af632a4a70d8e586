// Opening, the selection bar and closing shared by the menu bar's pull-downs.
#include "console/pulldown.h"

#include "console/core.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"

namespace qv {

namespace {

// The part of the top border under the menu-bar field, opened like a tab.
void draw_tab(Core& p, const PullDownFrame& f) {
  uint8_t a = p.con.cur_attr;
  // With a window over columns 50 to 70 and a field from 54 to 61, column 54 gets BCh, 55 to 60 go
  // blank and 61 gets C8h.
  put_cell(p, f.top, f.field_left, f.left < f.field_left ? 0xBC : 0xBA, a);
  for (int col = f.field_left + 1; col < f.field_right; ++col) put_cell(p, f.top, col, ' ', a);
  put_cell(p, f.top, f.field_right, f.right > f.field_right ? 0xC8 : 0xBA, a);
}

}  // namespace

Keeper open_pulldown(Core& p, const PullDownFrame& f) {
  ConsoleState& c = p.con;
  // Taken before anything below moves the cursor or changes the colour. Returning it moves it, and
  // the moved-from one has nothing to put back, so the caller's state comes back only at
  // close_pulldown or when the caller's Keeper is destroyed.
  Keeper saved(p, keep::cursor | keep::locate);
  set_window(p, f.top, f.left, f.bottom, f.right);
  c.cur_attr = p.con.menu_attr;
  open_window(p);
  // The mouse range is in units of an eighth of a cell: column 50 is 400.
  mouse_set_range(p, static_cast<uint16_t>(f.left * 8), static_cast<uint16_t>(f.right * 8),
                  static_cast<uint16_t>(f.item_top * 8), static_cast<uint16_t>(f.item_bottom * 8));
  c.cur_attr = p.settings.normal_attr;
  draw_frame(p);
  mouse_hide(p);
  draw_tab(p, f);
  mouse_show(p);
  c.cur_attr = p.con.menu_attr;
  return saved;
}

void move_selection(Core& p, const PullDownFrame& f, int old_row, int new_row) {
  ConsoleState& c = p.con;
  Keeper kept(p, keep::place);
  uint8_t left = c.win_left, right = c.win_right;
  // The window's sides are lent to paint_row. The Keeper holds only the cursor place, so they are
  // saved and put back by hand.
  c.win_left = static_cast<uint8_t>(f.left + 1);
  c.win_right = f.right;  // paint_row stops one short of win_right
  // The old row is painted first, so when both rows are the same it ends up highlighted. A
  // negative old_row means no bar is drawn yet.
  if (old_row >= 0) {
    c.cur_row = old_row;
    paint_row(p, p.con.menu_attr);
  }
  c.cur_row = new_row;
  paint_row(p, p.settings.highlite_attr);
  c.win_left = left;
  c.win_right = right;
  kept.restore();
}

void close_pulldown(Core& p, Keeper& saved) {
  mouse_wait_release(p);
  close_window(p);
  // The caller's Keeper may live on after this, so it is restored here, and its destructor then
  // does nothing.
  saved.restore();
  mouse_browser_range(p);
}

uint8_t position_left_of(uint8_t position) {
  // Codes wrap at the ends: 1 gives 9, while 5 gives 4, the gap.
  return position <= menu_pos::view ? menu_pos::quit : static_cast<uint8_t>(position - 1);
}

uint8_t position_right_of(uint8_t position) {
  return position >= menu_pos::quit ? menu_pos::view : static_cast<uint8_t>(position + 1);
}

uint8_t side_click_position(const Core& p, const PullDownFrame& f) {
  int col = p.mouse.mouse_x / 8;
  if (col == f.left) return position_left_of(f.position);
  if (col == f.right) return position_right_of(f.position);
  // 0 is no menu_pos code, so callers can test the result as a condition.
  return 0;
}

}  // namespace qv
