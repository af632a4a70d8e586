// Line entry that scrolls inside its field.
#include "console/line_field.h"

#include "console/core.h"
#include "console/screen.h"
#include "console/window.h"

namespace qv {

namespace {

// The field from (row, col): the last width - 1 characters, so the cursor always has a
// cell of its own behind them.
void draw(Core& p, int row, int col, int width, const uint8_t* text, int count) {
  int shown = count < width - 1 ? count : width - 1;
  const uint8_t* from = text + (count - shown);
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  for (int i = 0; i < width; ++i) put_char(p, i < shown ? from[i] : ' ');
  p.con.cur_col = col + shown;
  locate(p);
  set_cursor(p);
}

}  // namespace

void read_line_in_field(Core& p, uint8_t* buffer, int width) {
  const int row = p.con.cur_row, col = p.con.cur_col;
  if (width < 2) width = 2;
  draw(p, row, col, width, buffer + 2, 0);
  edit_line(p, buffer, [&](int count, uint8_t) { draw(p, row, col, width, buffer + 2, count); });
}

}  // namespace qv
