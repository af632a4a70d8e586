// The Print pull-down's working state and its parts: drawing, keys, clicks.
#pragma once

#include <cstdint>

#include "console/pulldown.h"
#include "setup/code_toggles.h"
#include "setup/setup_screens.h"

namespace qv {

struct PrintCore;

constexpr int kPrintMenuItems = 9;  // Redirect, Print, Header, Pmode, Preview, Formfeed, Box,
                                    // Margins, Abort
namespace print_item {
constexpr int redirect = 0, print = 1, header = 2, pmode = 3, preview = 4, formfeed = 5, box = 6,
              margins = 7, abort = 8;
}

// The window hangs from the menu bar under the Print field; the mouse stays on the item rows.
constexpr PullDownFrame kPrintMenuFrame{
    menu_pos::print, 4, 23, 23, 64, menu_field::print_left, menu_field::print_right, 5, 22};

struct PrintMenu {
  PrintCore& p;
  int item = print_item::print;
  PrintChoice result = PrintChoice::nothing;
  bool done = false;
  int browser_row = 0, browser_col = 0;  // the file cursor when the menu opened
  uint8_t cursor_file[13] = {};          // and the name it was on: the menu covers it
};

constexpr int item_row(int item) { return 6 + 2 * item; }

// Drawing (print_menu_draw.cpp).
void draw_print_menu(PrintMenu& m);
void draw_code_indicators(PrintCore& p);
void draw_header_indicator(PrintMenu& m);
void draw_box_indicator(PrintMenu& m, uint8_t attr);
void paint_mode_digits(PrintMenu& m);
// The window bounds and colour the menu draws with, after a dialog changed them.
void restore_menu_window(PrintCore& p);
// Moves the selection bar to item.
void select_item(PrintMenu& m, int item);

// Keys and actions (print_menu_keys.cpp).
void print_menu_key(PrintMenu& m, uint16_t key_word);
void activate_item(PrintMenu& m, int item);
void toggle_code(PrintMenu& m, CodeSwitch which);
void close_menu(PrintMenu& m, PrintChoice result);

// A left click, after the button was released (print_menu_mouse.cpp).
void print_menu_click(PrintMenu& m);

}  // namespace qv
