// The caller's cursor, colour and window, kept around a screen's own drawing.
#pragma once

#include <cstdint>

namespace qv {

struct Core;

struct ScreenState {
  int row, col;
  uint8_t attr, left, top, right, bottom;
};

ScreenState save_screen_state(const Core& p);
// Puts the cursor, colour and window back (the video position is the caller's).
void restore_screen_state(Core& p, const ScreenState& s);

// Puts the cursor and colour back when it goes out of scope, for drawing elsewhere on
// the screen in the middle of someone else's.
class CursorKeeper {
 public:
  explicit CursorKeeper(Core& p);
  ~CursorKeeper();
  CursorKeeper(const CursorKeeper&) = delete;
  CursorKeeper& operator=(const CursorKeeper&) = delete;

 private:
  Core& p_;
  int row_, col_;
  uint8_t attr_;
};

}  // namespace qv
