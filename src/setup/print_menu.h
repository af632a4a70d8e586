// The Print pull-down's working state and its parts: drawing, keys, clicks.
#pragma once

#include <cstdint>
#include <span>

#include "console/key_map.h"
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
  uint8_t towards = 0;  // the menu-bar field it was left for, 0: none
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

// What the menu's keys ask for.
enum class PrintMenuAction : uint8_t {
  none,
  close,
  activate,  // the selected item
  next_item,
  previous_item,
  menu_right,  // the next pull-down along the bar
  menu_left,
  redirect,
  print,
  header,
  print_mode,  // the digit typed
  next_mode,   // Enter or a click on the Pmode item: the next mode round
  preview,
  form_feed,
  box,
  options,
  pica,
  nlq,
  compress,
  special,
};

// Keys and actions (print_menu_keys.cpp). The key map, first match wins; a description is
// the key's text on the menu.
std::span<const KeyBinding<PrintMenuAction>> print_menu_key_map();
// Runs an action; key_word is the key that asked for it (its digit for print_mode).
void print_menu_key(PrintMenu& m, PrintMenuAction a, uint16_t key_word);
void activate_item(PrintMenu& m, int item);
void toggle_code(PrintMenu& m, CodeSwitch which);
void close_menu(PrintMenu& m, PrintChoice result);

// A press of either button (print_menu_mouse.cpp): the right one closes the menu, a left
// click acts after the release.
void print_menu_press(PrintMenu& m);

}  // namespace qv
