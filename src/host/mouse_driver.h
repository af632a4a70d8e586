// The mouse driver of interrupt 33h, emulated over host mouse events: positions in driver
// units (eight per text cell), button states, press counters, ranges, the show/hide
// counter and the software text pointer. Hosts feed it events; the program calls the
// driver functions; the presenter asks where to draw the pointer.
#pragma once

#include <cstdint>

namespace qv {

class MouseDriver {
 public:
  // --- host side -----------------------------------------------------------
  void set_installed(bool yes) { installed_ = yes; }
  // Pointer moved to a text cell.
  void host_move(int col, int row);
  // Button 0 left, 1 right, 2 middle.
  void host_button(int button, bool down);
  // The pointer cell when it is drawn, else false.
  bool pointer_cell(int& row, int& col) const;
  // The cell word (attribute high, character low) shown under the pointer.
  uint16_t pointer_over(uint16_t under) const {
    return static_cast<uint16_t>((under & screen_mask_) ^ cursor_mask_);
  }

  // --- driver functions ------------------------------------------------------
  // 00h: returns the status word (FFFFh installed, 0 none) and the button count.
  uint16_t reset(uint16_t& buttons);
  void show();                                        // 01h
  void hide();                                        // 02h
  // 03h: x, y in driver units, button bits (1 left, 2 right, 4 middle).
  void position(uint16_t& x, uint16_t& y, uint16_t& buttons) const;
  void set_position(uint16_t x, uint16_t y);          // 04h
  // 05h: presses of one button since the last query; also its last press position.
  uint16_t press_count(int button, uint16_t& x, uint16_t& y);
  void set_x_range(uint16_t min, uint16_t max);       // 07h
  void set_y_range(uint16_t min, uint16_t max);       // 08h
  void set_text_cursor(uint16_t screen_mask, uint16_t cursor_mask);  // 0Ah
  bool installed() const { return installed_; }
  bool visible() const { return show_count_ >= 0 && installed_; }

 private:
  void clamp();
  bool installed_ = false;
  int show_count_ = -1;  // the pointer shows at 0
  int x_ = 320, y_ = 96;
  int x_min_ = 0, x_max_ = 639, y_min_ = 0, y_max_ = 199;
  uint16_t buttons_ = 0;
  uint16_t presses_[3] = {0, 0, 0};
  uint16_t press_x_[3] = {0, 0, 0}, press_y_[3] = {0, 0, 0};
  uint16_t screen_mask_ = 0x77FF, cursor_mask_ = 0x7700;
};

}  // namespace qv
