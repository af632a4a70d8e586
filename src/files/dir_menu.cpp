// The Dir pull-down: change the directory, or leave; sideways to X Drive and Set.
#include "console/input.h"
#include "console/keeper.h"
#include "console/pulldown.h"
#include "console/screen.h"
#include "files/file_screens.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr PullDownFrame kDirFrame{menu_pos::dir,         4, 45, 10, 70, menu_field::dir_left,
                                  menu_field::dir_right, 6, 8};
constexpr int kChangeRow = 6, kAbortRow = 8;

struct DirMenu {
  PrintCore& p;
  int selected = kChangeRow;
  bool done = false;

  void select(int row) {
    move_selection(p, kDirFrame, selected, row);
    selected = row;
  }
  void activate(int row) {
    if (row == kChangeRow) {
      change_directory(p);
      p.flags.dir_changed = true;
    }
    done = true;
  }
  void sideways(uint8_t position) {
    p.flags.menu_position = position;
    done = true;
  }

  void on_key(uint16_t k) {
    uint8_t c = to_upper(key::chr(k));
    if (k == key::esc || c == 'Q') {
      done = true;
    } else if (k == key::enter) {
      activate(selected);
    } else if (k == key::down || k == key::up) {
      select(selected == kChangeRow ? kAbortRow : kChangeRow);
    } else if (k == key::left) {
      sideways(position_left_of(menu_pos::dir));
    } else if (k == key::right) {
      sideways(position_right_of(menu_pos::dir));
    } else if (c == 'D') {
      activate(kChangeRow);
    }
  }

  // A button is down (polled): it acts when released. A click away from the items and
  // the side frames runs the item under the bar.
  void on_mouse() {
    bool right = p.mouse.mouse_right != 0;
    mouse_wait_release(p);
    if (right) {
      done = true;
    } else if (uint8_t side = side_click_position(p, kDirFrame)) {
      sideways(side);
    } else {
      int row = p.mouse.mouse_y / 8;
      if (row == kChangeRow || row == kAbortRow) select(row);
      activate(selected);
    }
  }
};

}  // namespace

void dir_menu(PrintCore& p) {
  Keeper saved = open_pulldown(p, kDirFrame);
  put_string_at(p, kChangeRow, 48, "[D] change Dir");
  put_string_at(p, kAbortRow, 48, "[Esc] Abort");
  DirMenu m{p};
  move_selection(p, kDirFrame, -1, kChangeRow);
  mouse_wait_release(p);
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
