// PC attributes on the terminal: colour order, bright backgrounds, blink, monochrome.
#include "host/terminal/attr_map.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(AttrMapTest, PcColourOrderSwapsRedAndBlue) {
  // black blue green cyan red magenta brown grey, then the bright ones
  const uint8_t ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(pc_to_ansi(static_cast<uint8_t>(pc)), ansi[pc]) << pc;
}

struct LookCase {
  uint8_t attr;
  DisplayKind kind;
  bool blink;
  CellLook want;
};

CellLook colour(uint8_t fg, uint8_t bg, bool bold = false, bool blink = false) {
  CellLook l;
  l.fg = fg;
  l.bg = bg;
  l.bold = bold;
  l.blink = blink;
  return l;
}

CellLook mono(bool bold, bool underline, bool reverse, bool blink = false, bool hidden = false) {
  CellLook l;
  l.bold = bold;
  l.underline = underline;
  l.reverse = reverse;
  l.blink = blink;
  l.hidden = hidden;
  return l;
}

TEST(AttrMapTest, LooksByDisplay) {
  const LookCase cases[] = {
      {0x1F, DisplayKind::vga, false, colour(15, 4)},              // bright white on blue
      {0x6E, DisplayKind::vga, false, colour(11, 3)},              // yellow on brown
      {0x9E, DisplayKind::vga, false, colour(11, 12)},             // bright blue background
      {0x9E, DisplayKind::vga, true, colour(11, 4, false, true)},  // or blinking on blue
      {0x4E, DisplayKind::cga, true, colour(3, 1, true)},          // bright by bold
      // No bright background at 8: the dim one, never blinking text.
      {0xC7, DisplayKind::cga, true, colour(7, 1)},
      {0xC7, DisplayKind::cga, false, colour(7, 1)},
      {0x07, DisplayKind::mda, true, mono(false, false, false)},
      {0x0F, DisplayKind::mda, true, mono(true, false, false)},
      {0x01, DisplayKind::mda, true, mono(false, true, false)},
      {0x09, DisplayKind::mda, true, mono(true, true, false)},
      {0x31, DisplayKind::mda, true, mono(false, false, true)},  // a light bar: reversed
      {0x6E, DisplayKind::mda, true, mono(true, false, true)},   // the cursor bar
      {0x4E, DisplayKind::mda, true, mono(true, false, true)},
      {0x70, DisplayKind::mda, true, mono(false, false, true)},
      {0xF0, DisplayKind::mda, true, mono(false, false, true, true)},
      {0x1F, DisplayKind::mda, true, mono(true, false, false)},  // blue is a dark background
      {0x11, DisplayKind::mda, true, mono(false, false, false)},
      {0x00, DisplayKind::mda, true, mono(false, false, false, false, true)},
      {0x87, DisplayKind::mda, false, mono(false, false, false)},
  };
  for (const LookCase& c : cases) {
    CellLook got = look_for(c.attr, c.kind, c.blink);
    EXPECT_EQ(got, c.want) << "attr " << std::hex << int(c.attr) << " kind "
                           << int(static_cast<uint8_t>(c.kind)) << " blink " << c.blink;
  }
}

}  // namespace
}  // namespace qv
