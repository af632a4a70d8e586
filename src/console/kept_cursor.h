// Keeping the caller's cursor and colour around a screen that draws over the browser.
#pragma once

#include <cstdint>

#include "console/screen.h"
#include "console/core.h"

namespace qv {

struct KeptCursor {
  int row, col;
  uint8_t attr;
};

inline KeptCursor keep_cursor(const Core& p) {
  return {p.con.cur_row, p.con.cur_col, p.con.cur_attr};
}

inline void restore_cursor(Core& p, const KeptCursor& k) {
  p.con.cur_row = k.row;
  p.con.cur_col = k.col;
  p.con.cur_attr = k.attr;
  locate(p);
  set_cursor(p);
}

}  // namespace qv
