// The conventions every pull-down menu of the menu bar shares: opening out of its
// menu-bar field, the selection bar, sideways moves and closing.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

// Menu-bar position codes.
namespace menu_pos {
constexpr uint8_t view = 1, print = 2, file = 3, gap = 4, drive = 5, dir = 6, set = 7,
                  help = 8, quit = 9, view_file = 10;
}

struct PullDownFrame {
  uint8_t position;        // menu_pos code of the pull-down's own field
  uint8_t top, left, bottom, right;  // the window (top is row 4 for the menu bar)
  uint8_t field_left, field_right;   // columns of the menu-bar field it opens from
  uint8_t item_top, item_bottom;     // rows the mouse is confined to
};

struct SavedCursor {
  int row, col;
  uint8_t attr;
};

// Sets menu_position, opens and clears the window in menu_attr, draws the frame and the
// open tab in normal_attr, confines the mouse. Returns the caller's cursor and colour.
SavedCursor open_pulldown(Program& p, const PullDownFrame& f);
// Repaints old_row in menu_attr (when >= 0) and paints new_row in highlite_attr.
void move_selection(Program& p, const PullDownFrame& f, int old_row, int new_row);
// Waits for the buttons to be released, closes the window, restores the caller's cursor
// and colour and gives the mouse the browser range again.
void close_pulldown(Program& p, const SavedCursor& saved);
// Neighbouring field codes for Left and Right (View's left is Quit, Quit's right View).
uint8_t position_left_of(uint8_t position);
uint8_t position_right_of(uint8_t position);

}  // namespace qv
