// Interrupt 33h driver emulation; see mouse_driver.h.
#include "host/mouse_driver.h"

#include <algorithm>

namespace qv {

// Holds the pointer, button and show state that host events write and the program's driver calls
// read. Host cells become driver units by a factor of eight, and host moves, program moves and
// range changes all finish in clamp, which limits the position and then rounds it down to a cell:
// 325 becomes 320.
void MouseDriver::clamp() {
  x_ = std::clamp(x_, x_min_, std::max(x_min_, x_max_));
  y_ = std::clamp(y_, y_min_, std::max(y_min_, y_max_));
  // Text mode: the driver reports whole cells.
  x_ -= x_ % 8;
  y_ -= y_ % 8;
}

void MouseDriver::host_move(int col, int row) {
  x_ = col * 8;
  y_ = row * 8;
  clamp();
}

void MouseDriver::host_button(int button, bool down) {
  if (button < 0 || button > 2) return;
  uint16_t bit = static_cast<uint16_t>(1u << button);
  // Only a change from up to down counts, so a repeated down report neither raises the count nor
  // moves the press position.
  if (down && !(buttons_ & bit)) {
    ++presses_[button];
    press_x_[button] = static_cast<uint16_t>(x_);
    press_y_[button] = static_cast<uint16_t>(y_);
  }
  buttons_ = down ? (buttons_ | bit) : (buttons_ & ~bit);
}

bool MouseDriver::pointer_cell(int& row, int& col) const {
  if (!visible()) return false;
  row = y_ / 8;
  col = x_ / 8;
  return true;
}

uint16_t MouseDriver::reset(uint16_t& buttons) {
  buttons = installed_ ? 2 : 0;
  if (!installed_) return 0;
  // Hidden until one show call; held buttons and the last press positions survive a reset.
  show_count_ = -1;
  x_min_ = 0, x_max_ = 639, y_min_ = 0, y_max_ = 199;
  x_ = 320, y_ = 96;
  std::fill(presses_, presses_ + 3, 0);
  screen_mask_ = 0x77FF, cursor_mask_ = 0x7700;
  return 0xFFFF;
}

void MouseDriver::show() {
  // Stops at 0, so extra shows are not saved up, while two hides need two shows.
  if (show_count_ < 0) ++show_count_;
}

void MouseDriver::hide() { --show_count_; }

void MouseDriver::position(uint16_t& x, uint16_t& y, uint16_t& buttons) const {
  x = static_cast<uint16_t>(x_);
  y = static_cast<uint16_t>(y_);
  buttons = installed_ ? buttons_ : 0;
}

void MouseDriver::set_position(uint16_t x, uint16_t y) {
  x_ = x;
  y_ = y;
  clamp();
}

uint16_t MouseDriver::press_count(int button, uint16_t& x, uint16_t& y) {
  if (button < 0 || button > 2) return 0;
  uint16_t n = presses_[button];
  // Reading uses up the count; the press position stays.
  presses_[button] = 0;
  x = press_x_[button];
  y = press_y_[button];
  return n;
}

void MouseDriver::set_x_range(uint16_t min, uint16_t max) {
  x_min_ = std::min(min, max);
  x_max_ = std::max(min, max);
  clamp();
}

void MouseDriver::set_y_range(uint16_t min, uint16_t max) {
  y_min_ = std::min(min, max);
  y_max_ = std::max(min, max);
  clamp();
}

void MouseDriver::set_text_cursor(uint16_t screen_mask, uint16_t cursor_mask) {
  screen_mask_ = screen_mask;
  cursor_mask_ = cursor_mask;
}

}  // namespace qv
