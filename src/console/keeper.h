// The one keeper of the caller's cursor, colour, window and mouse pointer, for a screen
// that draws over someone else's.
#pragma once

#include <cstdint>

namespace qv {

struct Core;

// What a Keeper keeps, and what its restore puts back, in this order.
namespace keep {
constexpr uint8_t place = 1;      // cur_row, cur_col
constexpr uint8_t colour = 2;     // cur_attr
constexpr uint8_t window = 4;     // the current window, through set_window
constexpr uint8_t locate = 8;     // the video position moved to the kept place
constexpr uint8_t hardware = 16;  // the blinking cursor moved there too (set_cursor)
constexpr uint8_t mouse = 32;     // the pointer's range and position (polled first)
constexpr uint8_t cursor = place | colour;
constexpr uint8_t screen = cursor | window;  // the video position stays the caller's
}  // namespace keep

class Keeper {
 public:
  Keeper(Core& p, uint8_t what);
  Keeper(Keeper&& other) noexcept;
  Keeper& operator=(const Keeper&) = delete;
  Keeper& operator=(Keeper&&) = delete;
  // Puts back what it keeps unless restore already has, or an exception is leaving the
  // screen (a test's script ran out in the middle of it).
  ~Keeper();

  // Puts back what it keeps; later calls (and the destructor) do nothing.
  void restore();
  // Puts it back now and again later (a screen that redraws after a nested one).
  void put_back();

  int row() const { return row_; }
  int col() const { return col_; }
  uint8_t attr() const { return attr_; }

 private:
  // Only a move copies a keeper (and leaves the old one with nothing to put back).
  Keeper(const Keeper&) = default;

  Core* p_;
  uint8_t what_;
  bool done_ = false;
  int exceptions_;  // uncaught when kept
  int row_, col_;
  uint8_t attr_;
  uint8_t left_, top_, right_, bottom_;
  uint16_t x_min_ = 0, x_max_ = 0, y_min_ = 0, y_max_ = 0, mouse_x_ = 0, mouse_y_ = 0;
};

}  // namespace qv
