// The shared attribute palette.
#include "setup/palette.h"

#include "console/input.h"
#include "console/screen.h"
#include "print/print_core.h"

namespace qv {

// Fills the 16 by 16 block with asterisks, each in its cell's own attribute, with the mouse hidden
// during the writes.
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
