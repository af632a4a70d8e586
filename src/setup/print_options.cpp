// The print options screen: margins, page length and skip, the four formatting switches
// and Reset. It can be opened from inside another menu, so it puts back everything it
// disturbs.
#include "setup/print_options.h"

#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "setup/bar_refresh.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

// Runs the print options screen as a loop of next_action and run_action until one of them means
// close. Keys and clicks are first reduced to the same Action values, so each option is carried
// out in one place, directly on the settings record. open_screen stacks two windows, a border and
// an inner one a cell smaller, and print_options must close both. A Keeper made before the first
// window opens holds the caller's screen, cursor and mouse state for the restore at the end.
void open_screen(PrintCore& p) {
  set_window(p, 7, 14, 24, 52);
  p.con.cur_attr = p.settings.mark_attr;
  open_window(p);
  draw_frame(p);
  set_window(p, 8, 15, 23, 51);
  p.con.cur_attr = p.settings.highlite_attr;
  open_window(p);
  mouse_set_range(p, 16 * 8, 50 * 8, 8 * 8, 22 * 8);
  p.mouse.mouse_x = 16 * 8;
  p.mouse.mouse_y = 10 * 8;
  mouse_set_position(p);
}

using Action = PrintOptionAction;

constexpr KeyBinding<Action> kKeys[] = {
    {key::esc, KeyMatch::letter, Action::close, nullptr},
    {'R', KeyMatch::letter, Action::reset, "[R]eset"},
    {'C', KeyMatch::letter, Action::compress, "[C]ompress"},
    {'M', KeyMatch::letter, Action::margins, "[M]argins"},
    {'P', KeyMatch::letter, Action::page, "[P]age"},
    {'S', KeyMatch::letter, Action::smart, "[S]mart mode"},
    {'L', KeyMatch::letter, Action::lf_strip, "[L]inefeed strip"},
    {'T', KeyMatch::letter, Action::trim, "[T]rim leading spaces"},
    {'D', KeyMatch::letter, Action::del, "[D]elete left margin"},
};

// A left click acts on its row alone; only Reset needs its square.
Action action_for_click(int row, int col) {
  switch (row) {
    case 8:
      // Column 36 is the square in the Reset title, which starts at column 25.
      return col == 36 ? Action::reset : Action::none;
    // The even rows from 10 to 22 are the option lines as draw_print_options lays them out.
    case 10:
      return Action::compress;
    case 12:
      return Action::margins;
    case 14:
      return Action::page;
    case 16:
      return Action::smart;
    case 18:
      return Action::lf_strip;
    case 20:
      return Action::trim;
    case 22:
      return Action::del;
    default:
      return Action::none;
  }
}

// A press: the right button closes the screen, a left click acts where it was released.
Action press_action(PrintCore& p) {
  bool right = p.mouse.mouse_right == 1;
  mouse_wait_release(p);
  if (right) return Action::close;
  return action_for_click(p.mouse.mouse_y / 8, p.mouse.mouse_x / 8);
}

// Runs one action; false when the screen closes.
bool run_action(PrintCore& p, Action a) {
  SettingsRecord& s = p.settings;
  switch (a) {
    case Action::close:
      return false;
    case Action::none:
      return true;
    case Action::reset:
      reset_print_options(s);
      break;
    case Action::compress:
      compress_margins_dialog(p);
      break;
    case Action::margins:
      margins_dialog(p);
      break;
    case Action::page:
      ask_page_length(p);
      break;
    case Action::smart:
      // A value other than 1 counts as off and becomes 1.
      s.smart_mode = s.smart_mode == 1 ? 0 : 1;
      break;
    case Action::lf_strip:
      s.lf_strip = s.lf_strip == 1 ? 0 : 1;
      break;
    case Action::trim:
      toggle_trim_leading(s);
      break;
    case Action::del:
      toggle_delete_left_margin(s);
      break;
  }
  // These four change numbers or open a dialog, so the whole inner window is drawn again. The
  // other actions need just the switch column, where all four are repainted because T and D can
  // turn each other off.
  bool whole =
      a == Action::reset || a == Action::compress || a == Action::margins || a == Action::page;
  if (whole) {
    draw_print_options(p);
  } else {
    draw_option_switches(p);
  }
  return true;
}

// Runs an action and waits for the button to come up; false when the screen closes.
bool act(PrintCore& p, Action a) {
  if (!run_action(p, a)) return false;
  mouse_wait_release(p);
  return true;
}

}  // namespace

std::span<const KeyBinding<PrintOptionAction>> print_options_key_map() { return kKeys; }

void print_options(PrintCore& p) { print_options(p, false); }

void print_options(PrintCore& p, bool from_key_list) {
  Keeper saved(p, keep::screen | keep::locate | keep::mouse);
  open_screen(p);
  draw_print_options(p);
  mouse_wait_release(p);
  run_screen_loop(
      p, ScreenKeys<Action>{kKeys, Action::none}, [] { return Turn::wait; },
      [&p](Action a, uint16_t) { return act(p, a); }, [&p] { return act(p, press_action(p)); });
  mouse_wait_release(p);
  close_window(p);
  close_window(p);
  if (!from_key_list) refresh_browser_bar(p);
  saved.restore();
}

}  // namespace qv
