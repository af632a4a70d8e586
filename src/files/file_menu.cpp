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
constexpr int kFirstRow = 7;  // items on every second row
constexpr uint8_t kLetters[] = {'C', 'M', 'D', key::esc_chr};

struct FileMenu : PullDownMenu {
  FileChoice chosen = FileChoice::nothing;
  explicit FileMenu(PrintCore& core) : PullDownMenu(core, kFileFrame, kFirstRow, 4) {}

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
  void activate(int item) override { take(kLetters[item]); }
  void on_key(uint16_t k) override {
    uint8_t c = to_upper(key::chr(k));
    if (c == 'C' || c == 'M' || c == 'D') take(c);
  }
};

}  // namespace

FileChoice file_menu(PrintCore& p) {
  mouse_wait_release(p);
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  Keeper saved = open_pulldown(p, kFileFrame);
  static const char* const kItems[] = {"  [C]opy   tagged files", "  [M]ove   tagged files",
                                       "  [D]elete tagged files", "  [Esc]    Abort"};
  for (int i = 0; i < 4; ++i) put_string_at(p, kFirstRow + 2 * i, 31, kItems[i]);
  FileMenu m{p};
  move_selection(p, kFileFrame, -1, kFirstRow);
  m.run();
  close_pulldown(p, saved);
  return m.chosen;
}

}  // namespace qv
