// Keeping the caller's cursor, colour, window and mouse pointer around a screen's own
// drawing.
#include "console/keeper.h"

#include <exception>

#include "console/core.h"
#include "console/input.h"
#include "console/screen.h"

namespace qv {

// Snapshots the console and mouse state on construction and writes back just the parts chosen by
// the mask, either on an explicit restore or at scope exit. The kept count of uncaught exceptions
// lets the destructor tell unwinding from a normal exit, and so skip the drawing. With keep::mouse
// the poll runs first, so the position kept is the current one.
Keeper::Keeper(Core& p, uint8_t what)
    : p_(&p), what_(what), exceptions_(std::uncaught_exceptions()) {
  if (what & keep::mouse) mouse_poll(p);
  const ConsoleState& c = p.con;
  row_ = c.cur_row;
  col_ = c.cur_col;
  attr_ = c.cur_attr;
  left_ = c.win_left;
  top_ = c.win_top;
  right_ = c.win_right;
  bottom_ = c.win_bottom;
  const MouseState& m = p.mouse;
  x_min_ = m.range_x_min;
  x_max_ = m.range_x_max;
  y_min_ = m.range_y_min;
  y_max_ = m.range_y_max;
  mouse_x_ = m.mouse_x;
  mouse_y_ = m.mouse_y;
}

// The cast selects the private copy constructor; without it the delegation would name this
// constructor again.
Keeper::Keeper(Keeper&& o) noexcept : Keeper(static_cast<const Keeper&>(o)) { o.done_ = true; }

Keeper::~Keeper() {
  if (!done_ && std::uncaught_exceptions() == exceptions_) restore();
}

void Keeper::restore() {
  if (done_) return;
  done_ = true;
  put_back();
}

void Keeper::put_back() {
  Core& p = *p_;
  ConsoleState& c = p.con;
  if (what_ & keep::place) {
    c.cur_row = row_;
    c.cur_col = col_;
  }
  if (what_ & keep::colour) c.cur_attr = attr_;
  if (what_ & keep::window) set_window(p, top_, left_, bottom_, right_);
  if (what_ & keep::locate) locate(p);
  if (what_ & keep::hardware) set_cursor(p);
  if (what_ & keep::mouse) {
    // Setting the range moves the pointer to x_min + 8, y_min, so the kept position has to follow
    // it.
    mouse_set_range(p, x_min_, x_max_, y_min_, y_max_);
    p.mouse.mouse_x = mouse_x_;
    p.mouse.mouse_y = mouse_y_;
    mouse_set_position(p);
  }
}

}  // namespace qv
