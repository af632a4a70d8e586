// The Help pull-down: the help page, the three key summaries and Abort.
#include "console/input.h"
#include "console/pulldown.h"
#include "console/pulldown_menu.h"
#include "console/screen.h"
#include "print/print_core.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

constexpr PullDownFrame kHelpFrame{menu_pos::help,         4, 54, 16, 79, menu_field::help_left,
                                   menu_field::help_right, 6, 14};
constexpr int kFirstRow = 6, kItems = 5;

// Items: 0 help page, 1 Alt keys, 2 Ctrl keys, 3 mouse, 4 Abort.
struct HelpMenu : PullDownMenu {
  PrintCore& p;
  explicit HelpMenu(PrintCore& core) : PullDownMenu(core, kHelpFrame, kFirstRow, kItems), p(core) {}

  // Runs an item; the menu stays open after each but Abort.
  void activate(int item) override {
    select(item);
    switch (item) {
      case 0:
        help_screen(p);
        break;
      case 1:
        show_key_summary(p, KeySummary::alt_keys);
        break;
      case 2:
        show_key_summary(p, KeySummary::ctrl_keys);
        break;
      case 3:
        show_key_summary(p, KeySummary::mouse_keys);
        break;
      default:
        finish();
        break;
    }
  }

  void on_key(uint16_t k) override {
    if (k == key::f1) return activate(0);
    switch (to_upper(key::chr(k))) {
      case 'H':
        return activate(0);
      case 'A':
        return activate(1);
      case 'C':
        return activate(2);
      case 'M':
        return activate(3);
      default:
        return;
    }
  }
};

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
  m.run();
  close_pulldown(p, saved);
}

}  // namespace qv
