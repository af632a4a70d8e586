// How a PC text attribute looks on a terminal: terminal colour numbers and the text
// modes a monochrome adapter would use. The one place that knows how bright
// backgrounds, blinking and monochrome are shown.
#pragma once

#include <cstdint>

#include "host/machine.h"

namespace qv {

struct CellLook {
  uint8_t fg = 7, bg = 0;  // terminal colour numbers (ANSI order); unused on mda
  bool bold = false;       // cga: bright foreground; mda: the intensity bit
  bool underline = false;
  bool reverse = false;
  bool blink = false;
  bool hidden = false;  // mda's non-display attributes: the cell shows blank
  bool operator==(const CellLook&) const = default;
};

// PC colour order (blue 1, green 2, red 4) to the terminal's (red 1, green 2, blue 4);
// the bright bit 8 stays.
constexpr uint8_t pc_to_ansi(uint8_t pc) {
  return static_cast<uint8_t>((pc & 0x0A) | ((pc & 1) << 2) | ((pc & 4) >> 2));
}

// blink: attribute bit 7 blinks (true) or selects a bright background (false). On eight
// colours bit 7 never blinks: the background shows in its dim colour.
CellLook look_for(uint8_t attr, DisplayKind kind, bool blink);

}  // namespace qv
