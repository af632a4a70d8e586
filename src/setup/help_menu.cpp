// The Help pull-down: the help page, the three key summaries and Abort.
#include "console/input.h"
#include "console/pulldown.h"
#include "console/screen.h"
#include "print/print_core.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

constexpr PullDownFrame kHelpFrame{menu_pos::help,         4, 54, 16, 79, menu_field::help_left,
                                   menu_field::help_right, 6, 14};
constexpr int kFirstRow = 6, kItems = 5;
constexpr int kAbortItem = 4;

struct HelpMenu {
  PrintCore& p;
  int item = 0;  // 0 help page, 1 Alt keys, 2 Ctrl keys, 3 mouse, 4 Abort
  bool done = false;
};

int row_of(int item) { return kFirstRow + 2 * item; }

void select(HelpMenu& m, int item) {
  move_selection(m.p, kHelpFrame, row_of(m.item), row_of(item));
  m.item = item;
}

// Runs an item; the menu stays open after each but Abort.
void activate(HelpMenu& m, int item) {
  select(m, item);
  switch (item) {
    case 0:
      help_screen(m.p);
      break;
    case 1:
      show_key_summary(m.p, KeySummary::alt_keys);
      break;
    case 2:
      show_key_summary(m.p, KeySummary::ctrl_keys);
      break;
    case 3:
      show_key_summary(m.p, KeySummary::mouse_keys);
      break;
    default:
      m.done = true;
      break;
  }
}

void sideways(HelpMenu& m, uint8_t position) {
  m.p.flags.menu_position = position;
  m.done = true;
}

void on_key(HelpMenu& m, uint16_t k) {
  switch (k) {
    case key::left:
      sideways(m, position_left_of(menu_pos::help));
      return;
    case key::right:
      sideways(m, position_right_of(menu_pos::help));
      return;
    case key::down:
      select(m, (m.item + 1) % kItems);
      return;
    case key::up:
      select(m, (m.item + kItems - 1) % kItems);
      return;
    case key::f1:
      activate(m, 0);
      return;
    default:
      break;
  }
  switch (to_upper(key::chr(k))) {
    case 0x1B:
    case 'Q':
      m.done = true;
      break;
    case 0x0D:
      activate(m, m.item);
      break;
    case 'H':
      activate(m, 0);
      break;
    case 'A':
      activate(m, 1);
      break;
    case 'C':
      activate(m, 2);
      break;
    case 'M':
      activate(m, 3);
      break;
    default:
      break;
  }
}

void on_click(HelpMenu& m) {
  uint8_t side = side_click_position(m.p, kHelpFrame);
  if (side != 0) {
    sideways(m, side);
    return;
  }
  int row = m.p.mouse.mouse_y / 8;
  int item = (row - kFirstRow) / 2;
  if (row < kFirstRow || (row - kFirstRow) % 2 != 0 || item > kAbortItem) return;
  activate(m, item);
}

void next_input(HelpMenu& m) {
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

void help_menu(PrintCore& p) {
  HelpMenu m{p};
  Keeper saved = open_pulldown(p, kHelpFrame);
  p.con.win_left = 60;
  put_string_at(p, kFirstRow, 60,
                "[H]elp screen\r\r[A]lt-keys\r\r[C]trl-keys\r\r[M]ouse help\r\r[Esc]  Abort");
  p.con.win_left = kHelpFrame.left;
  move_selection(p, kHelpFrame, -1, kFirstRow);
  mouse_wait_release(p);
  while (!m.done) next_input(m);
  close_pulldown(p, saved);
}

}  // namespace qv
