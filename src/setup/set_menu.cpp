// The Set pull-down: the settings item and Abort, with the sideways moves of the menu bar.
#include "console/input.h"
#include "console/pulldown.h"
#include "console/screen.h"
#include "print/print_core.h"
#include "setup/default_settings.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

constexpr PullDownFrame kSetFrame{menu_pos::set,         4, 50, 10, 70, menu_field::set_left,
                                  menu_field::set_right, 6, 8};
constexpr int kSettingsRow = 6, kAbortRow = 8;

struct SetMenu {
  PrintCore& p;
  int row = kSettingsRow;
  bool done = false;
};

void move_to(SetMenu& m, int row) {
  move_selection(m.p, kSetFrame, m.row, row);
  m.row = row;
}

void run_settings(SetMenu& m) {
  move_to(m, kSettingsRow);
  default_settings(m.p);
  // New colours need the whole screen drawn again: the main loop restarts.
  if (m.p.flags.refresh_request) m.done = true;
}

void activate(SetMenu& m) {
  if (m.row == kSettingsRow) {
    run_settings(m);
  } else {
    m.done = true;
  }
}

void sideways(SetMenu& m, uint8_t position) {
  m.p.flags.menu_position = position;
  m.done = true;
}

void on_key(SetMenu& m, uint16_t k) {
  if (k == key::left || k == key::right) {
    sideways(m,
             k == key::left ? position_left_of(menu_pos::set) : position_right_of(menu_pos::set));
    return;
  }
  if (k == key::up || k == key::down) {
    move_to(m, m.row == kSettingsRow ? kAbortRow : kSettingsRow);
    return;
  }
  switch (to_upper(key::chr(k))) {
    case 0x1B:
    case 'Q':
      m.done = true;
      break;
    case 0x0D:
      activate(m);
      break;
    case 'S':
      run_settings(m);
      break;
    default:
      break;
  }
}

// A left click, after its release: the side frames move along, the item rows act.
void on_click(SetMenu& m) {
  uint8_t side = side_click_position(m.p, kSetFrame);
  if (side != 0) {
    sideways(m, side);
    return;
  }
  int row = m.p.mouse.mouse_y / 8;
  if (row != kSettingsRow && row != kAbortRow) return;
  move_to(m, row);
  activate(m);
}

void next_input(SetMenu& m) {
  PrintCore& p = m.p;
  UserInput in =
      wait_input(p, [&p] { return p.mouse.mouse_right == 1 || p.mouse.mouse_left == 1; });
  if (in.kind == UserInput::key) {
    on_key(m, in.word);
  } else if (p.mouse.mouse_right == 1) {
    m.done = true;
  } else {
    mouse_wait_release(p);
    on_click(m);
  }
}

}  // namespace

void set_menu(PrintCore& p) {
  SetMenu m{p};
  Keeper saved = open_pulldown(p, kSetFrame);
  p.con.win_left = 55;
  put_string_at(p, kSettingsRow, 55, "[S]ettings \r\r[Esc] Abort");
  p.con.win_left = kSetFrame.left;
  move_selection(p, kSetFrame, -1, kSettingsRow);
  mouse_wait_release(p);
  while (!m.done) next_input(m);
  close_pulldown(p, saved);
}

}  // namespace qv
