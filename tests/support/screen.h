// What every screen test reads back from the headless machine: the whole screen, a
// rectangle of cells, a row's text; and running a screen until it returns or the
// script runs out while it still waits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/headless_machine.h"

namespace qv::test {

// Characters and colours of all 2000 cells.
inline std::vector<uint8_t> snapshot(HeadlessMachine& m) {
  return std::vector<uint8_t>(m.video(), m.video() + kVideoBytes);
}

// Characters and colours of a rectangle, to compare a window before and after.
inline std::vector<uint8_t> cells(const HeadlessMachine& m, int top, int left, int bottom,
                                  int right) {
  std::vector<uint8_t> v;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      v.push_back(m.char_at(row, col));
      v.push_back(m.attr_at(row, col));
    }
  }
  return v;
}

// A row's text without the blanks after it.
inline std::string trimmed_row(const HeadlessMachine& m, int row) {
  std::string s = m.row_text(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The row's text from col, as many characters as want has.
inline bool text_at(const HeadlessMachine& m, int row, int col, const std::string& want) {
  return m.text(row, col, static_cast<int>(want.size())) == want;
}

// Runs a screen; false when the script ran out while it still waited (the screen is
// still up).
template <class F>
bool run_until_script_end(F&& screen) {
  try {
    screen();
    return true;
  } catch (const ScriptEnd&) {
    return false;
  }
}

// Timer divisors of the two chimes.
inline const std::vector<uint16_t> kLowChime = {1323648 / 392, 1323648 / 196};
inline const std::vector<uint16_t> kHighChime = {1323648 / 523, 1323648 / 261};

// True when the chime's tones were sounded one after the other.
inline bool sounded(const HeadlessMachine& m, const std::vector<uint16_t>& chime) {
  for (size_t i = 0; i + chime.size() <= m.tones.size(); ++i) {
    if (std::equal(chime.begin(), chime.end(), m.tones.begin() + static_cast<long>(i))) return true;
  }
  return false;
}

// A right click held over a few polls of the mouse, as a hand makes it.
inline void held_right_click(HeadlessMachine& m, int col, int row) {
  m.mouse_move(col, row);
  m.mouse_button(1, true);
  for (int i = 0; i < 3; ++i) m.mouse_move(col, row);
  m.mouse_button(1, false);
}

}  // namespace qv::test
