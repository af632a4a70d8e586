// The Dir pull-down: change the directory, or leave; sideways to X Drive and Set.
#include "console/input.h"
#include "console/keeper.h"
#include "console/pulldown.h"
#include "console/pulldown_menu.h"
#include "console/screen.h"
#include "files/file_screens.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr PullDownFrame kDirFrame{menu_pos::dir,         4, 45, 10, 70, menu_field::dir_left,
                                  menu_field::dir_right, 6, 8};
constexpr PullDownItem kItems[] = {
    {6, 46, 69, "  [D] change Dir", 'D'},
    {8, 46, 69, "  [Esc] Abort", key::esc_chr},
};
constexpr int kChange = 0;  // the other item is Abort

struct DirMenu : PullDownMenu {
  PrintCore& p;
  DirChoice chosen = DirChoice::left;
  explicit DirMenu(PrintCore& core) : PullDownMenu(core, kDirFrame, kItems), p(core) {}

  void activate(int item) override {
    if (item == kChange) {
      change_directory(p);
      chosen = DirChoice::changed;
    }
    finish();
  }
  // A click away from the items and the side frames runs the item under the bar.
  void on_click_elsewhere() override { activate(selected()); }
};

}  // namespace

MenuExit<DirChoice> dir_menu(PrintCore& p) {
  Keeper saved = open_pulldown(p, kDirFrame);
  DirMenu m{p};
  m.draw_items();
  move_selection(p, kDirFrame, -1, m.row_of(kChange));
  mouse_wait_release(p);
  m.run();
  close_pulldown(p, saved);
  return {m.chosen, m.towards()};
}

}  // namespace qv
