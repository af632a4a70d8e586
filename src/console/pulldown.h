// The conventions every pull-down menu of the menu bar shares: opening out of its
// menu-bar field, the selection bar, sideways moves and closing.
//
// How a pull-down uses these helpers:
//
//   PullDownFrame f{menu_pos::set, 4, 50, 10, 70, 54, 61, 6, 8};
//   Keeper saved = open_pulldown(p, f);   // window, frame, tab, mouse range
//   menu.draw_items();                         // a PullDownMenu (console/pulldown_menu.h)
//                                              // over its table; cur_attr is menu_attr
//   move_selection(p, f, -1, 6);               // the bar on the first item
//   mouse_wait_release(p);
//   menu.run();                                // the bar, sideways moves, keys and clicks
//   close_pulldown(p, saved);
//   return MenuExit<Choice>{menu.chosen, menu.towards()};
#pragma once

#include <cstdint>

#include "console/keeper.h"

namespace qv {

struct Core;

// Menu-bar position codes.
namespace menu_pos {
constexpr uint8_t view = 1, print = 2, file = 3, gap = 4, drive = 5, dir = 6, set = 7, help = 8,
                  quit = 9;
}

// The separator columns of the menu-bar fields, left and right end of each field.
namespace menu_field {
constexpr uint8_t view_left = 15, view_right = 23, print_left = 23, print_right = 31,
                  file_left = 31, file_right = 38, drive_left = 38, drive_right = 48, dir_left = 48,
                  dir_right = 54, set_left = 54, set_right = 61, help_left = 61, help_right = 68,
                  quit_left = 68, quit_right = 79;
}

// How a pull-down closed: its choice, and the menu-bar field it was left towards (a
// menu_pos code), 0 when it closed where it was. The main loop opens that field next.
template <class Choice>
struct MenuExit {
  Choice choice{};
  uint8_t towards = 0;
};

struct PullDownFrame {
  uint8_t position;                  // menu_pos code of the pull-down's own field
  uint8_t top, left, bottom, right;  // the window (top is row 4 for the menu bar)
  // The menu bar's separator columns at the two ends of the field it opens from (the
  // menu_field values): the tab's end characters stand on these columns of the top row,
  // the blanks between them.
  uint8_t field_left, field_right;
  uint8_t item_top, item_bottom;  // rows the mouse is confined to
};

// Keeps the caller's cur_row, cur_col and cur_attr; opens the window f.top..f.bottom, f.left..f.right cleared in menu_attr (open_window);
// confines the mouse to columns f.left..f.right and rows f.item_top..f.item_bottom
// (mouse_set_range, so the pointer goes one column inside the left edge on item_top);
// draws the double frame in normal_attr; then rewrites row f.top from f.field_left to
// f.field_right in normal_attr as the open tab: blanks strictly between the two, and at
// f.field_left BCh when the window's border goes on to the left of it (f.left <
// field_left) or BAh when the window's edge is that column, at f.field_right C8h when the
// border goes on to the right (f.right > field_right) or BAh when the edge is there.
// Returns with cur_attr = menu_attr (ready for the item texts) and the current window
// the pull-down's rectangle. It does not wait for the mouse buttons: callers do that
// where their own order says.
Keeper open_pulldown(Core& p, const PullDownFrame& f);
// The selection bar: repaints row old_row (when >= 0) in menu_attr and row new_row in
// highlite_attr, over the window's inner columns f.left + 1 .. f.right - 1 (paint_row,
// characters kept). Cursor, colour and window are unchanged afterwards.
void move_selection(Core& p, const PullDownFrame& f, int old_row, int new_row);
// Waits for the buttons to be released, closes the window, restores the caller's cursor
// (cur_row, cur_col, video position) and colour and gives the mouse the browser range
// again. The current window is left as close_window leaves it: the closed rectangle.
void close_pulldown(Core& p, Keeper& saved);
// Neighbouring field codes for Left and Right (View's left is Quit, Quit's right View;
// File's right and X Drive's left are the gap code 4).
uint8_t position_left_of(uint8_t position);
uint8_t position_right_of(uint8_t position);
// For a left click (after mouse_poll): the neighbour's code when the pointer is on the
// window's left frame column (as Left) or right frame column (as Right), else 0.
uint8_t side_click_position(const Core& p, const PullDownFrame& f);

}  // namespace qv
