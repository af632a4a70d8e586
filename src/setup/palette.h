// The attribute palette the colour and pointer screens share: "*" in each of the 256
// attributes, one background per row and one foreground per column.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

constexpr int kPaletteTop = 1, kPaletteBottom = 16, kPaletteLeft = 60, kPaletteRight = 75;

constexpr bool in_palette(int row, int col) {
  return row >= kPaletteTop && row <= kPaletteBottom && col >= kPaletteLeft && col <= kPaletteRight;
}
// The attribute of a palette cell.
constexpr uint8_t palette_attr(int row, int col) {
  return static_cast<uint8_t>((row - kPaletteTop) * 16 + (col - kPaletteLeft));
}

void draw_palette(PrintCore& p);

}  // namespace qv
