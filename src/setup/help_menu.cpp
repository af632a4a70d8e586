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
// Items: 0 help page, 1 Alt keys, 2 Ctrl keys, 3 mouse, 4 Abort.
constexpr PullDownItem kItems[] = {
    {6, 55, 78, "     [H]elp screen", 'H'},  {8, 55, 78, "     [A]lt-keys", 'A'},
    {10, 55, 78, "     [C]trl-keys", 'C'},   {12, 55, 78, "     [M]ouse help", 'M'},
    {14, 55, 78, "     [Esc]  Abort", key::esc_chr},
};

constexpr int kHelpScreenItem = 0;
// F1 brings the help page here too, as everywhere.
constexpr PullDownItemKey kItemKeys[] = {
    {key::f1, KeyMatch::extended, kHelpScreenItem, "[F1] Help screen"}};

struct HelpMenu : PullDownMenu {
  PrintCore& p;
  HelpChoice chosen = HelpChoice::nothing;
  explicit HelpMenu(PrintCore& core)
      : PullDownMenu(core, kHelpFrame, kItems, kItemKeys), p(core) {}

  // Runs an item; the menu stays open after each but Abort.
  void activate(int item) override {
    select(item);
    switch (item) {
      case kHelpScreenItem:
        if (help_screen(p)) chosen = HelpChoice::directory_changed;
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
};

}  // namespace

MenuExit<HelpChoice> help_menu(PrintCore& p) {
  HelpMenu m{p};
  Keeper saved = open_pulldown(p, kHelpFrame);
  m.draw_items();
  move_selection(p, kHelpFrame, -1, m.row_of(kHelpScreenItem));
  mouse_wait_release(p);
  m.run();
  close_pulldown(p, saved);
  return {m.chosen, m.towards()};
}

}  // namespace qv
