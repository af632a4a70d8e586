// The View pull-down: view the file under the cursor, or leave.
#include "console/core.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/pulldown.h"
#include "console/pulldown_menu.h"
#include "console/screen.h"
#include "print/print_core.h"
#include "viewer/viewer.h"

namespace qv {

namespace {

// Runs the View pull-down from opening to closing and tells the caller both what was chosen and
// where the user went. view_menu puts the selection on the first item and runs the menu; activate,
// or a click outside through on_click_elsewhere, records the choice and finishes.
constexpr PullDownFrame kViewFrame{menu_pos::view,         4, 15, 10, 32, menu_field::view_left,
                                   menu_field::view_right, 6, 8};
constexpr PullDownItem kItems[] = {
    {6, 16, 31, " [V]iew file", 'V'},
    {8, 16, 31, " [Esc]  Abort", key::esc_chr},
};
constexpr int kView = 0, kAbort = 1;

struct ViewMenu : PullDownMenu {
  // Stays left when the run ends without activate, so such an exit never opens a file.
  ViewChoice chosen = ViewChoice::left;
  explicit ViewMenu(Core& core) : PullDownMenu(core, kViewFrame, kItems) {}

  void activate(int item) override {
    chosen = item == kView ? ViewChoice::view_file : ViewChoice::left;
    finish();
  }
  void on_click_elsewhere() override { activate(kAbort); }
};

}  // namespace

MenuExit<ViewChoice> view_menu(PrintCore& p) {
  // Polled first so that the position saved next, and put back after closing, is current.
  mouse_poll(p);
  uint16_t pointer_x = p.mouse.mouse_x, pointer_y = p.mouse.mouse_y;
  Keeper saved = open_pulldown(p, kViewFrame);
  ViewMenu m{p};
  m.draw_items();
  move_selection(p, kViewFrame, -1, m.row_of(kView));
  mouse_wait_release(p);
  m.run();
  close_pulldown(p, saved);
  p.mouse.mouse_x = pointer_x;
  p.mouse.mouse_y = pointer_y;
  mouse_set_position(p);
  return {m.chosen, m.towards()};
}

}  // namespace qv
