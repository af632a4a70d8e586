// The loop every pull-down of the menu bar runs: the bar over its items, keys and clicks.
#pragma once

#include <cstdint>

#include "console/pulldown.h"

namespace qv {

struct Core;

// A pull-down's items stand on every second row from first_row. Up and Down move the bar
// round them, Left and Right and the side frames move along the menu bar, Esc, Q and the
// right button close, Enter and a click on an item (which takes the bar there) run it.
// A menu derives, says what its items do and takes its own keys.
class PullDownMenu {
 public:
  PullDownMenu(Core& p, const PullDownFrame& f, int first_row, int items)
      : p_(p), frame_(f), first_row_(first_row), items_(items) {}
  virtual ~PullDownMenu() = default;

  // Runs until the menu is done; the bar is already on the first item.
  void run();

  int selected() const { return selected_; }
  int row_of(int item) const { return first_row_ + 2 * item; }
  void select(int item);
  void finish() { done_ = true; }
  // Leaves towards another field of the menu bar.
  void sideways(uint8_t position);

 protected:
  virtual void activate(int item) = 0;
  // A key the loop does not take itself (k the key word).
  virtual void on_key(uint16_t k) { (void)k; }
  // A left click on none of the items and neither side frame.
  virtual void on_click_elsewhere() {}

 private:
  void take_key(uint16_t k);
  void take_mouse();

  Core& p_;
  const PullDownFrame& frame_;
  int first_row_, items_;
  int selected_ = 0;
  bool done_ = false;
};

}  // namespace qv
