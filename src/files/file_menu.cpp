// The File pull-down: copy, move or delete the tagged files, or leave; sideways to
// Print and to X Drive.
#include "browser/browser.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/pulldown.h"
#include "console/pulldown_menu.h"
#include "console/screen.h"
#include "files/file_screens.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr PullDownFrame kFileFrame{menu_pos::file,         4, 30, 15, 60, menu_field::file_left,
                                   menu_field::file_right, 7, 13};
// An item's position here is the number activate() receives, and its letter is what take()
// switches on. A letter without a case there closes the menu with nothing chosen.
constexpr PullDownItem kItems[] = {
    {7, 31, 59, "  [C]opy   tagged files", 'C'},
    {9, 31, 59, "  [M]ove   tagged files", 'M'},
    {11, 31, 59, "  [D]elete tagged files", 'D'},
    {13, 31, 59, "  [Esc]    Abort", key::esc_chr},
};

struct FileMenu : PullDownMenu {
  FileChoice chosen = FileChoice::nothing;
  explicit FileMenu(PrintCore& core) : PullDownMenu(core, kFileFrame, kItems) {}

  // Only records the choice; the work waits until the menu has closed. Item 2 carries 'D' and
  // gives delete_tagged, while Abort's Esc character falls to the default and leaves chosen at
  // nothing.
  void take(uint8_t letter) {
    switch (letter) {
      case 'C':
        chosen = FileChoice::copy;
        break;
      case 'M':
        chosen = FileChoice::move;
        break;
      case 'D':
        chosen = FileChoice::delete_tagged;
        break;
      default:
        break;
    }
    finish();
  }
  void activate(int item) override { take(kItems[item].action); }
};

}  // namespace

MenuExit<FileChoice> file_menu(PrintCore& p) {
  // A button still held on entry is let go first, so that it does not count as a click in the
  // menu.
  mouse_wait_release(p);
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  Keeper saved = open_pulldown(p, kFileFrame);
  FileMenu m{p};
  m.draw_items();
  // No row holds the bar yet, hence -1 for the old row.
  move_selection(p, kFileFrame, -1, m.row_of(0));
  m.run();
  close_pulldown(p, saved);
  return {m.chosen, m.towards()};
}

}  // namespace qv
