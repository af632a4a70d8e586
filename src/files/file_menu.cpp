// The File pull-down: copy, move or delete the tagged files, or leave; sideways to
// Print and to X Drive.
#include "browser/browser.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/pulldown.h"
#include "console/screen.h"
#include "files/file_screens.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr PullDownFrame kFileFrame{menu_pos::file,         4, 30, 15, 60, menu_field::file_left,
                                   menu_field::file_right, 7, 13};
constexpr int kFirstRow = 7, kLastRow = 13;  // items on every second row

struct FileMenu {
  PrintCore& p;
  int selected = kFirstRow;
  bool done = false;

  void select(int row) {
    move_selection(p, kFileFrame, selected, row);
    selected = row;
  }
  void copy_or_move(uint8_t move) {
    p.flags.move_mode = move;
    p.flags.copy_move_request = true;
    done = true;
  }
  void take(uint8_t letter) {
    switch (letter) {
      case 'C':
        return copy_or_move(0);
      case 'M':
        return copy_or_move(1);
      case 'D':
        p.flags.delete_request = true;
        done = true;
        return;
      case 0x1B:
        done = true;
        return;
    }
  }
  void take_row(int row) {
    static const uint8_t kLetters[] = {'C', 'M', 'D', 0x1B};
    take(kLetters[(row - kFirstRow) / 2]);
  }
  void sideways(uint8_t position) {
    p.flags.menu_position = position;
    done = true;
  }

  void on_key(uint16_t k) {
    uint8_t c = to_upper(key::chr(k));
    if (k == key::esc || c == 'Q') {
      done = true;
    } else if (k == key::down) {
      select(selected == kLastRow ? kFirstRow : selected + 2);
    } else if (k == key::up) {
      select(selected == kFirstRow ? kLastRow : selected - 2);
    } else if (k == key::enter) {
      take_row(selected);
    } else if (k == key::left) {
      sideways(position_left_of(menu_pos::file));
    } else if (k == key::right) {
      sideways(position_right_of(menu_pos::file));
    } else if (c == 'C' || c == 'M' || c == 'D') {
      take(c);
    }
  }

  // A button is down (polled): it acts when released; rows between the items do nothing.
  void on_mouse() {
    bool right = p.mouse.mouse_right != 0;
    mouse_wait_release(p);
    if (right) {
      done = true;
    } else if (uint8_t side = side_click_position(p, kFileFrame)) {
      sideways(side);
    } else {
      int row = p.mouse.mouse_y / 8;
      if (row >= kFirstRow && row <= kLastRow && (row - kFirstRow) % 2 == 0) {
        select(row);
        take_row(row);
      }
    }
  }
};

}  // namespace

void file_menu(PrintCore& p) {
  p.flags.copy_move_request = false;
  p.flags.delete_request = false;
  mouse_wait_release(p);
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  Keeper saved = open_pulldown(p, kFileFrame);
  static const char* const kItems[] = {"  [C]opy   tagged files", "  [M]ove   tagged files",
                                       "  [D]elete tagged files", "  [Esc]    Abort"};
  for (int i = 0; i < 4; ++i) put_string_at(p, kFirstRow + 2 * i, 31, kItems[i]);
  FileMenu m{p};
  move_selection(p, kFileFrame, -1, kFirstRow);
  while (!m.done) {
    UserInput in = wait_input(p, [&p] { return p.mouse.any_button != 0; });
    if (in.kind == UserInput::key) {
      m.on_key(in.word);
    } else {
      m.on_mouse();
    }
  }
  close_pulldown(p, saved);
}

}  // namespace qv
