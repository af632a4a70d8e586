// The Print pull-down's keys and the actions of its items.
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "setup/bar_refresh.h"
#include "setup/print_menu.h"
#include "setup/screen_fields.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

// Turns keys into actions and carries them out. The screen loop finds a key's action in kKeys and
// print_menu_key runs it; Enter and clicks go through activate_item, which feeds the item's action
// into the same switch. Toggles change the settings record and redraw what shows it, while closing
// only records the outcome and sets done for the loop to see. Actions that open a window of their
// own must put the menu's bounds and colour back before returning.
constexpr uint16_t kMenuRangeX0 = 23 * 8, kMenuRangeX1 = 64 * 8;
// The same cells as in kPrintMenuFrame, columns 23 to 64 and rows 5 to 22, in pixels.
constexpr uint16_t kMenuRangeY0 = 5 * 8, kMenuRangeY1 = 22 * 8;
constexpr uint16_t kMessagePause = 90;  // hundredths

using A = PrintMenuAction;

// The keys without a character by their scan code, then the characters, letters in
// either case.
constexpr KeyBinding<A> kKeys[] = {
    {key::f2, KeyMatch::extended, A::options, nullptr},
    {key::alt_p, KeyMatch::extended, A::preview, "[Alt-P] Preview # of Printed Pages"},
    {key::down, KeyMatch::extended, A::next_item, nullptr},
    {key::up, KeyMatch::extended, A::previous_item, nullptr},
    {key::right, KeyMatch::extended, A::menu_right, nullptr},
    {key::left, KeyMatch::extended, A::menu_left, nullptr},
    {key::esc, KeyMatch::letter, A::close, "[Esc]     Abort"},
    {'Q', KeyMatch::letter, A::close, nullptr},
    {key::enter, KeyMatch::letter, A::activate, nullptr},
    {'M', KeyMatch::letter, A::options, "[M]argins"},
    {'R', KeyMatch::letter, A::redirect, "[R]edirect to file"},
    {'P', KeyMatch::letter, A::print, "[P]rint"},
    {'A', KeyMatch::letter, A::pica, "picA"},
    {'N', KeyMatch::letter, A::nlq, "Nlq"},
    {'C', KeyMatch::letter, A::compress, "Compress"},
    {'S', KeyMatch::letter, A::special, "Special"},
    {'H', KeyMatch::letter, A::header, "[H]eader toggle"},
    {'0', KeyMatch::letter, A::print_mode, "[ 0]"},
    {'1', KeyMatch::letter, A::print_mode, "[ 1]"},
    {'2', KeyMatch::letter, A::print_mode, "[ 2]"},
    {'3', KeyMatch::letter, A::print_mode, "[ 3]"},
    {'F', KeyMatch::letter, A::form_feed, "[F]ormfeed"},
    {'B', KeyMatch::letter, A::box, "[B]ox"},
};

void toggle_header(PrintMenu& m) {
  PrintCore& p = m.p;
  // The setting is inverted: 0 means the header prints, and any other value goes back to 0.
  p.settings.header_off = p.settings.header_off == 0 ? 1 : 0;
  draw_header_indicator(m);
  refresh_browser_bar(p);
}

// Shared by the digit keys and step_print_mode. It does not repaint the digits, because
// paint_mode_digits does so on the loop's next idle turn.
void set_print_mode(PrintMenu& m, uint8_t mode) {
  m.p.settings.print_mode = mode;
  refresh_browser_bar(m.p);
}

void toggle_box(PrintMenu& m) {
  PrintCore& p = m.p;
  // Any value other than 1 counts as IBM graphics and becomes 1.
  p.settings.box_mode = p.settings.box_mode == 1 ? 0 : 1;
  refresh_browser_bar(p);
  // The B key works while another item is selected, so the colour depends on the selection and not
  // on the key.
  draw_box_indicator(m, m.item == print_item::box ? p.settings.highlite_attr : p.con.menu_attr);
}

void form_feed(PrintMenu& m) {
  PrintCore& p = m.p;
  form_feed_now(p);
  // A small framed window over the menu: the 15 characters of the message fill columns 24 to 38 of
  // 22 to 40.
  set_window(p, 17, 22, 19, 40);
  p.con.cur_attr = p.settings.normal_attr;
  open_window(p);
  draw_frame(p);
  put_string_at(p, 18, 24, "Form Feed sent!");
  beep(p, chime::high);
  delay(p, kMessagePause);
  close_window(p);
  // The message changed the window bounds and colour, and later drawing in the menu relies on its
  // own.
  restore_menu_window(p);
}

void preview(PrintMenu& m) {
  PrintCore& p = m.p;
  int item = m.item;
  Keeper kept(p, keep::colour);
  // Kept so that whatever the preview does to print_mode, the user's choice stands afterwards.
  uint8_t mode = p.settings.print_mode;
  // The preview counts the file that was under the browser's cursor when the menu opened;
  // the menu's window now covers part of that cell.
  p.con.cur_row = m.browser_row;
  p.con.cur_col = m.browser_col;
  locate(p);
  preview_pages(p, m.cursor_file);
  p.settings.print_mode = mode;
  restore_menu_window(p);
  kept.restore();
  m.item = item;
  // Draws the bar again on the item's row; -1 because there is no old row to clear.
  move_selection(p, kPrintMenuFrame, -1, item_row(item));
}

void options(PrintMenu& m) {
  PrintCore& p = m.p;
  print_options(p);
  restore_menu_window(p);
  // The options screen limits the pointer to columns 16 to 50 and rows 8 to 22, so the menu's
  // range is set again.
  mouse_set_range(p, kMenuRangeX0, kMenuRangeX1, kMenuRangeY0, kMenuRangeY1);
}

void step_print_mode(PrintMenu& m) {
  uint8_t mode = m.p.settings.print_mode;
  // Goes 0, 1, 2, 3 and back to 0; a stored value above 3 also restarts at 0.
  set_print_mode(m, mode >= 3 ? 0 : static_cast<uint8_t>(mode + 1));
}

}  // namespace

// Nothing is drawn or closed here: print_menu takes the window down once the loop sees done. A
// move along the bar also needs towards set, which the callers do first.
void close_menu(PrintMenu& m, PrintChoice result) {
  m.result = result;
  m.done = true;
}

void toggle_code(PrintMenu& m, CodeSwitch which) {
  PrintCore& p = m.p;
  bool compress_changed = toggle_code_switch(p.settings, which);
  // Redraws all four indicators, whichever switch was toggled.
  draw_code_indicators(p);
  // The browser bar is redrawn only when the toggle reports a change to compress.
  if (compress_changed) refresh_browser_bar(p);
}

void activate_item(PrintMenu& m, int item) {
  // What Enter or a click runs on each item, in item order.
  constexpr A kItemActions[kPrintMenuItems] = {A::redirect,  A::print,   A::header,
                                               A::next_mode, A::preview, A::form_feed,
                                               A::box,       A::options, A::close};
  // The key word can be 0 because only print_mode reads it, and the table holds next_mode instead.
  // Since activate is not in the table either, this call cannot come back here.
  if (item >= 0 && item < kPrintMenuItems) print_menu_key(m, kItemActions[item], 0);
}

std::span<const KeyBinding<PrintMenuAction>> print_menu_key_map() { return kKeys; }

void print_menu_key(PrintMenu& m, PrintMenuAction a, uint16_t k) {
  switch (a) {
    case A::none:
      break;
    case A::close:
      close_menu(m, PrintChoice::nothing);
      break;
    case A::activate:
      activate_item(m, m.item);
      break;
    case A::next_item:
      // The selection wraps: down from Abort (8) goes to Redirect (0), and up from 0 goes to 8.
      select_item(m, m.item == kPrintMenuItems - 1 ? 0 : m.item + 1);
      break;
    case A::previous_item:
      select_item(m, m.item == 0 ? kPrintMenuItems - 1 : m.item - 1);
      break;
    case A::menu_right:
      // The result stays nothing; towards alone tells the caller which pull-down comes next.
      m.towards = position_right_of(menu_pos::print);
      close_menu(m, PrintChoice::nothing);
      break;
    case A::menu_left:
      m.towards = position_left_of(menu_pos::print);
      close_menu(m, PrintChoice::nothing);
      break;
    case A::redirect:
      close_menu(m, PrintChoice::redirect);
      break;
    case A::print:
      close_menu(m, PrintChoice::print);
      break;
    case A::header:
      toggle_header(m);
      break;
    case A::print_mode:
      // '2' gives 2. The key map binds this action to '0' to '3' only, which keeps the mode in
      // range.
      set_print_mode(m, static_cast<uint8_t>(key::chr(k) - '0'));
      break;
    case A::next_mode:
      step_print_mode(m);
      break;
    case A::preview:
      preview(m);
      break;
    case A::form_feed:
      form_feed(m);
      break;
    case A::box:
      toggle_box(m);
      break;
    case A::options:
      options(m);
      break;
    case A::pica:
      toggle_code(m, CodeSwitch::pica);
      break;
    case A::nlq:
      toggle_code(m, CodeSwitch::nlq);
      break;
    case A::compress:
      toggle_code(m, CodeSwitch::compress);
      break;
    case A::special:
      toggle_code(m, CodeSwitch::special);
      break;
  }
}

}  // namespace qv
