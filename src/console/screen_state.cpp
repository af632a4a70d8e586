// Keeping the caller's cursor, colour and window around a screen's own drawing.
#include "console/screen_state.h"

#include "console/core.h"
#include "console/screen.h"

namespace qv {

// The values fill ScreenState in its declared order, where left comes before top, so a change to
// that struct must be matched here.
ScreenState save_screen_state(const Core& p) {
  const ConsoleState& c = p.con;
  return {c.cur_row, c.cur_col, c.cur_attr, c.win_left, c.win_top, c.win_right, c.win_bottom};
}

void restore_screen_state(Core& p, const ScreenState& s) {
  p.con.cur_row = s.row;
  p.con.cur_col = s.col;
  p.con.cur_attr = s.attr;
  // set_window takes top before left, unlike the order of the struct's fields.
  set_window(p, s.top, s.left, s.bottom, s.right);
}

CursorKeeper::CursorKeeper(Core& p)
    : p_(p), row_(p.con.cur_row), col_(p.con.cur_col), attr_(p.con.cur_attr) {}

// Writes back just these three fields; the window is left as it stands.
CursorKeeper::~CursorKeeper() {
  p_.con.cur_row = row_;
  p_.con.cur_col = col_;
  p_.con.cur_attr = attr_;
}

}  // namespace qv
