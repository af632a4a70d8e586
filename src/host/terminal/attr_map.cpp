// PC attributes to terminal colours and text modes.
#include "host/terminal/attr_map.h"

namespace qv {

namespace {

CellLook colour_look(uint8_t attr, bool sixteen, bool blink) {
  CellLook l;
  uint8_t fg = attr & 0x0F, bg = attr >> 4;
  if (!sixteen) {
    // Eight colours have no bright background to show. The colours were chosen as bright
    // backgrounds (on a sixteen-colour terminal, or the defaults): the dim one is the
    // nearest, and blinking text would turn half the screen into a flashing mess.
    bg &= 7;
  } else if (blink) {
    l.blink = (bg & 8) != 0;
    bg &= 7;
  }
  if (sixteen) {
    l.fg = pc_to_ansi(fg);
  } else {
    l.fg = pc_to_ansi(fg & 7);
    l.bold = (fg & 8) != 0;  // most eight-colour terminals brighten bold text
  }
  l.bg = pc_to_ansi(bg);
  return l;
}

// What the monochrome adapter does: foreground and background 0 hide the text,
// background 7 with foreground 0 is reverse video, foreground 1 underlines,
// bit 3 is intensity and bit 7 blinks. The colour attributes of the usual colour sets
// go further: a background lighter than blue (the cursor bar's 6Eh, the chosen item's
// 31h) is a bar that stands out on a colour screen, so it shows in reverse video rather
// than as plain or bold text that nobody can find; black and blue are dark backgrounds.
CellLook mono_look(uint8_t attr, bool blink) {
  CellLook l;
  l.fg = 7;
  l.bg = 0;
  uint8_t fg = attr & 7, bg = (attr >> 4) & 7;
  l.blink = blink && (attr & 0x80);
  if (fg == 0 && bg == 0) {
    l.hidden = true;
    return l;
  }
  l.bold = (attr & 0x08) != 0;
  if (bg >= 2) {
    l.reverse = true;
  } else {
    l.underline = fg == 1 && bg == 0;
  }
  return l;
}

}  // namespace

CellLook look_for(uint8_t attr, DisplayKind kind, bool blink) {
  switch (kind) {
    case DisplayKind::vga:
      return colour_look(attr, true, blink);
    case DisplayKind::cga:
      return colour_look(attr, false, blink);
    case DisplayKind::mda:
      break;
  }
  return mono_look(attr, blink);
}

}  // namespace qv
