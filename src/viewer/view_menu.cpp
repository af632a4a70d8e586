// The View pull-down: view the file under the cursor, or leave.
#include "console/core.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/pulldown.h"
#include "console/screen.h"
#include "print/print_core.h"
#include "viewer/viewer.h"

namespace qv {

namespace {

constexpr PullDownFrame kViewFrame{menu_pos::view,         4, 15, 10, 32, menu_field::view_left,
                                   menu_field::view_right, 6, 8};
constexpr int kViewRow = 6, kAbortRow = 8;

struct ViewMenu {
  Core& p;
  int selected = kViewRow;
  bool done = false;

  void leave(uint8_t position) {
    p.flags.menu_position = position;
    done = true;
  }
  void take(int row) { leave(row == kViewRow ? menu_pos::view_file : menu_pos::view); }
  void select(int row) {
    move_selection(p, kViewFrame, selected, row);
    selected = row;
  }

  void on_key(uint16_t k) {
    if (k == key::esc || to_upper(key::chr(k)) == 'Q') return leave(menu_pos::view);
    if (k == key::enter) return take(selected);
    if (k == key::down || k == key::up) return select(selected == kViewRow ? kAbortRow : kViewRow);
    if (k == key::left) return leave(position_left_of(menu_pos::view));
    if (k == key::right) return leave(position_right_of(menu_pos::view));
    if (to_upper(key::chr(k)) == 'V') take(kViewRow);
  }

  // A button is down (polled): it acts when it is released.
  void on_mouse() {
    bool right = p.mouse.mouse_right != 0;
    mouse_wait_release(p);
    if (right) return leave(menu_pos::view);
    if (uint8_t side = side_click_position(p, kViewFrame)) return leave(side);
    take(p.mouse.mouse_y / 8 == kViewRow ? kViewRow : kAbortRow);
  }
};

}  // namespace

void view_menu(PrintCore& p) {
  mouse_poll(p);
  uint16_t pointer_x = p.mouse.mouse_x, pointer_y = p.mouse.mouse_y;
  Keeper saved = open_pulldown(p, kViewFrame);
  put_string_at(p, kViewRow, 17, "[V]iew file");
  put_string_at(p, kAbortRow, 17, "[Esc]  Abort");
  ViewMenu m{p};
  move_selection(p, kViewFrame, -1, kViewRow);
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
  p.mouse.mouse_x = pointer_x;
  p.mouse.mouse_y = pointer_y;
  mouse_set_position(p);
}

}  // namespace qv
