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
constexpr int kChangeRow = 6, kAbortRow = 8;
constexpr int kChange = 0;  // the other item is Abort

struct DirMenu : PullDownMenu {
  PrintCore& p;
  DirChoice chosen = DirChoice::left;
  explicit DirMenu(PrintCore& core) : PullDownMenu(core, kDirFrame, kChangeRow, 2), p(core) {}

  void activate(int item) override {
    if (item == kChange) {
      change_directory(p);
      chosen = DirChoice::changed;
    }
    finish();
  }
  void on_key(uint16_t k) override {
    if (to_upper(key::chr(k)) == 'D') activate(kChange);
  }
  // A click away from the items and the side frames runs the item under the bar.
  void on_click_elsewhere() override { activate(selected()); }
};

}  // namespace

DirChoice dir_menu(PrintCore& p) {
  Keeper saved = open_pulldown(p, kDirFrame);
  put_string_at(p, kChangeRow, 48, "[D] change Dir");
  put_string_at(p, kAbortRow, 48, "[Esc] Abort");
  DirMenu m{p};
  move_selection(p, kDirFrame, -1, kChangeRow);
  mouse_wait_release(p);
  m.run();
  close_pulldown(p, saved);
  return m.chosen;
}

}  // namespace qv
