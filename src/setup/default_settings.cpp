// The default settings screen: opening, the key and click loop, the actions, closing.
#include "setup/default_settings.h"

#include "console/input.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "setup/box_editor.h"
#include "setup/setup_screens.h"
#include "setup/settings_rules.h"

namespace qv {

namespace {

struct Kept {
  int row, col;
  uint8_t attr;
  uint8_t left, top, right, bottom;
  uint16_t x_min, x_max, y_min, y_max;
};

Kept keep(const PrintCore& p) {
  const ConsoleState& c = p.con;
  const MouseState& m = p.mouse;
  return {c.cur_row,   c.cur_col,     c.cur_attr,    c.win_left,    c.win_top,    c.win_right,
          c.win_bottom, m.range_x_min, m.range_x_max, m.range_y_min, m.range_y_max};
}

void put_back(PrintCore& p, const Kept& k) {
  p.con.cur_row = k.row;
  p.con.cur_col = k.col;
  p.con.cur_attr = k.attr;
  set_window(p, k.top, k.left, k.bottom, k.right);
  locate(p);
  mouse_set_range(p, k.x_min, k.x_max, k.y_min, k.y_max);
}

void open_screen(PrintCore& p) {
  set_window(p, 7, 1, 18, 72);
  p.con.cur_attr = p.flags.menu_attr;
  open_window(p);
  p.con.cur_attr = p.settings.highlite_attr;
  draw_frame(p);
  p.con.cur_attr = p.flags.menu_attr;
  p.con.win_left = 3;
  put_string_at(p, 7, 3, kDefaultSettingsText);
  p.con.win_left = 1;
  mouse_set_range(p, 1 * 8, 72 * 8, 7 * 8, 18 * 8);
  p.mouse.mouse_x = p.flags.settings_pointer_x;
  p.mouse.mouse_y = p.flags.settings_pointer_y;
  mouse_set_position(p);
}

// Waits for a key or a button; a click acts on the cell it was pressed on, once.
SettingsAction next_action(PrintCore& p) {
  for (;;) {
    if (p.mouse.mouse_present) {
      mouse_poll(p);
      if (p.mouse.mouse_right == 1) return SettingsAction::close;
      if (p.mouse.mouse_left == 1) {
        SettingsAction a = settings_click_action(p.mouse.mouse_y / 8, p.mouse.mouse_x / 8);
        mouse_wait_release(p);
        return a;
      }
    }
    if (key_waiting(p)) return settings_key_action(read_key(p));
    idle(p);
  }
}

void run_action(PrintCore& p, SettingsAction a) {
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
      colour_setup(p);
      break;
    case SettingsAction::pointer:
      mouse_pointer_setup(p);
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
      s.new_copy_date = copy_date_pressed(s.new_copy_date);
      break;
    case SettingsAction::single_sheet:
      s.single_sheet = flipped(s.single_sheet);
      break;
    case SettingsAction::redirect_codes:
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

void default_settings(PrintCore& p) {
  Kept kept = keep(p);
  open_screen(p);
  for (;;) {
    draw_settings_values(p);
    SettingsAction a = next_action(p);
    if (a == SettingsAction::close) break;
    run_action(p, a);
  }
  mouse_wait_release(p);
  mouse_poll(p);
  p.flags.settings_pointer_x = p.mouse.mouse_x;
  p.flags.settings_pointer_y = p.mouse.mouse_y;
  close_window(p);
  put_back(p, kept);
}

}  // namespace qv
