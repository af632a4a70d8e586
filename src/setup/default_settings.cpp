// The default settings screen: opening, the key and click loop, the actions, closing.
#include "setup/default_settings.h"

#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "setup/box_editor.h"
#include "setup/settings_rules.h"
#include "setup/setup_state.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

void open_screen(PrintCore& p, const SetupState& state) {
  set_window(p, 7, 1, 18, 72);
  p.con.cur_attr = p.con.menu_attr;
  open_window(p);
  p.con.cur_attr = p.settings.highlite_attr;
  draw_frame(p);
  p.con.cur_attr = p.con.menu_attr;
  // A new line in the text goes back to win_left, so it sits at the text's column 3 while the
  // string is drawn and then returns to the window's own left edge.
  p.con.win_left = 3;
  put_string_at(p, 7, 3, kDefaultSettingsText);
  p.con.win_left = 1;
  // Mouse positions count eight units to a cell: columns 1 to 72 become 8 to 576 and rows 7 to 18
  // become 56 to 144, the same cells the window covers.
  mouse_set_range(p, 1 * 8, 72 * 8, 7 * 8, 18 * 8);
  p.mouse.mouse_x = state.settings_pointer_x;
  p.mouse.mouse_y = state.settings_pointer_y;
  mouse_set_position(p);
}

// A press: the right button closes the screen; a left click acts on the cell it was
// pressed on, once.
SettingsAction press_action(PrintCore& p) {
  // This returns without waiting for the release; default_settings does that once the loop has
  // ended.
  if (p.mouse.mouse_right == 1) return SettingsAction::close;
  // The cell is worked out before the wait, so moving the pointer with the button held cannot
  // change the choice. For example, y 75 and x 163 give row 9, column 20.
  SettingsAction a = settings_click_action(p.mouse.mouse_y / 8, p.mouse.mouse_x / 8);
  mouse_wait_release(p);
  return a;
}

void run_action(PrintCore& p, SetupState& state, SettingsAction a) {
  SettingsRecord& s = p.settings;
  switch (a) {
    case SettingsAction::none:
    case SettingsAction::close:
      break;
    case SettingsAction::box_mode:
      s.box_mode = flipped(s.box_mode);
      break;
    case SettingsAction::print_mode:
      s.print_mode = next_print_mode(s.print_mode);
      break;
    case SettingsAction::box_editor:
      edit_box_chars(p);
      break;
    case SettingsAction::header:
      s.header_off = flipped(s.header_off);
      break;
    case SettingsAction::colours:
      colour_setup(p, state);
      break;
    case SettingsAction::pointer:
      pointer_setup(p);
      break;
    case SettingsAction::device:
      select_output_device(p);
      break;
    case SettingsAction::printer_codes:
      printer_code_screen(p);
      break;
    case SettingsAction::snow:
      s.snow_check = flipped(s.snow_check);
      break;
    case SettingsAction::copy_date:
      // More than a flip: the field can also hold kCopyDateCautionPending, which draw_copy_date
      // answers with the caution window and then replaces with the result.
      s.new_copy_date = copy_date_pressed(s.new_copy_date);
      break;
    case SettingsAction::single_sheet:
      s.single_sheet = flipped(s.single_sheet);
      break;
    case SettingsAction::redirect_codes:
      // The screen shows this switch as off only at exactly 1, while header_off counts as off at
      // any value but 0, so the two use different helpers.
      s.redirect_codes_off = flipped_from_one(s.redirect_codes_off);
      break;
    case SettingsAction::margins:
      print_options(p);
      break;
    case SettingsAction::device_name:
      enter_device_name(p);
      break;
  }
}

}  // namespace

SettingsOutcome default_settings(PrintCore& p, SetupState& state) {
  Keeper kept(p, keep::screen | keep::locate | keep::mouse);
  open_screen(p, state);
  SettingsOutcome outcome = SettingsOutcome::closed;
  // False when the screen closes.
  auto take = [&](SettingsAction a) {
    if (a == SettingsAction::close) return false;
    // Once set, this outcome stays, whatever else is changed before the screen closes.
    if (a == SettingsAction::colours) outcome = SettingsOutcome::colours_set;
    run_action(p, state, a);
    return true;
  };
  run_screen_loop(
      p, ScreenKeys<SettingsAction>{settings_key_map(), SettingsAction::none},
      [&p] {
        draw_settings_values(p);
        return Turn::wait;
      },
      [&](SettingsAction a, uint16_t) { return take(a); }, [&] { return take(press_action(p)); });
  mouse_wait_release(p);
  // The position is stored for open_screen to use next time. It has to be read before the restore
  // below, because the Keeper covers the mouse too.
  mouse_poll(p);
  state.settings_pointer_x = p.mouse.mouse_x;
  state.settings_pointer_y = p.mouse.mouse_y;
  close_window(p);
  kept.restore();
  return outcome;
}

}  // namespace qv
