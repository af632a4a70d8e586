// The shared key and click loop of the menu bar's pull-downs.
#include "console/pulldown_menu.h"

#include "console/core.h"
#include "console/input.h"
#include "console/screen.h"

namespace qv {

void PullDownMenu::select(int item) {
  move_selection(p_, frame_, row_of(selected_), row_of(item));
  selected_ = item;
}

void PullDownMenu::sideways(uint8_t position) {
  p_.flags.menu_position = position;
  done_ = true;
}

void PullDownMenu::take_key(uint16_t k) {
  uint8_t c = to_upper(key::chr(k));
  if (k == key::left) {
    sideways(position_left_of(frame_.position));
  } else if (k == key::right) {
    sideways(position_right_of(frame_.position));
  } else if (k == key::down) {
    select((selected_ + 1) % count());
  } else if (k == key::up) {
    select((selected_ + count() - 1) % count());
  } else if (c == key::esc_chr || c == 'Q') {
    done_ = true;
  } else if (c == key::enter_chr) {
    activate(selected_);
  } else {
    on_key(k);
  }
}

// A button is down (polled): it acts when released.
void PullDownMenu::take_mouse() {
  bool right = p_.mouse.mouse_right == 1;
  mouse_wait_release(p_);
  if (right) {
    done_ = true;
  } else if (uint8_t side = side_click_position(p_, frame_)) {
    sideways(side);
  } else {
    const PullDownItem* f = field_at(items_, p_.mouse.mouse_y / 8, p_.mouse.mouse_x / 8);
    if (f) {
      int item = static_cast<int>(f - items_.data());
      select(item);
      activate(item);
    } else {
      on_click_elsewhere();
    }
  }
}

void PullDownMenu::on_key(uint16_t k) {
  uint8_t c = to_upper(key::chr(k));
  for (int i = 0; i < count(); ++i) {
    if (c != 0 && items_[static_cast<size_t>(i)].action == c) return activate(i);
  }
}

void PullDownMenu::run() {
  while (!done_) {
    // The middle button makes mouse_right 2 or 3: no pull-down takes it.
    UserInput in = wait_key_or_button(p_);
    if (in.kind == UserInput::key) {
      take_key(in.word);
    } else {
      take_mouse();
    }
  }
}

}  // namespace qv
