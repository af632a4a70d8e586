// The Set pull-down: the settings item and Abort, with the sideways moves of the menu bar.
#include "console/input.h"
#include "console/pulldown.h"
#include "console/pulldown_menu.h"
#include "console/screen.h"
#include "print/print_core.h"
#include "setup/default_settings.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

constexpr PullDownFrame kSetFrame{menu_pos::set,         4, 50, 10, 70, menu_field::set_left,
                                  menu_field::set_right, 6, 8};
constexpr PullDownItem kItems[] = {
    {6, 51, 69, "    [S]ettings ", 'S'},
    {8, 51, 69, "    [Esc] Abort", key::esc_chr},
};
constexpr int kSettings = 0;  // the other item is Abort

struct SetMenu : PullDownMenu {
  PrintCore& p;
  SetupState& state;
  SetChoice chosen = SetChoice::left;
  SetMenu(PrintCore& core, SetupState& s)
      : PullDownMenu(core, kSetFrame, kItems), p(core), state(s) {}

  void run_settings() {
    select(kSettings);
    // New colours need the whole screen drawn again: the main loop restarts.
    if (default_settings(p, state) == SettingsOutcome::colours_set) {
      chosen = SetChoice::repaint;
      finish();
    }
  }

  void activate(int item) override {
    if (item == kSettings) {
      run_settings();
    } else {
      finish();
    }
  }
};

}  // namespace

MenuExit<SetChoice> set_menu(PrintCore& p, SetupState& state) {
  SetMenu m{p, state};
  Keeper saved = open_pulldown(p, kSetFrame);
  m.draw_items();
  move_selection(p, kSetFrame, -1, m.row_of(kSettings));
  mouse_wait_release(p);
  m.run();
  close_pulldown(p, saved);
  return {m.chosen, m.towards()};
}

}  // namespace qv
