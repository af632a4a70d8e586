// The caller's cursor, colour and window, kept around a screen's own drawing.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

struct ScreenState {
  int row, col;
  uint8_t attr, left, top, right, bottom;
};

ScreenState save_screen_state(const Program& p);
// Puts the cursor, colour and window back (the video position is the caller's).
void restore_screen_state(Program& p, const ScreenState& s);

}  // namespace qv
