// The shared attribute palette and single-cell writes.
#include "setup/palette.h"

#include "console/input.h"
#include "console/screen.h"
#include "print/print_core.h"

namespace qv {

void put_cell(PrintCore& p, int row, int col, uint8_t ch, uint8_t attr) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  put_char_synced(p, ch, attr);
}

void draw_palette(PrintCore& p) {
  mouse_hide(p);
  for (int row = kPaletteTop; row <= kPaletteBottom; ++row) {
    for (int col = kPaletteLeft; col <= kPaletteRight; ++col) {
      put_cell(p, row, col, '*', palette_attr(row, col));
    }
  }
  mouse_show(p);
}

}  // namespace qv
