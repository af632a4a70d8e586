// A fresh program on a headless machine with a mouse, for the print setup screens.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/input.h"
#include "host/headless_machine.h"
#include "print/print_core.h"

namespace qv {

struct SetupTest : ::testing::Test {
  SetupTest() { mouse_reset(p); }

  // Runs a screen; false when the script ran out while it waited (the screen is still up).
  bool run(const std::function<void()>& screen) {
    try {
      screen();
      return true;
    } catch (const ScriptEnd&) {
      return false;
    }
  }
  std::vector<uint8_t> snapshot() {
    return std::vector<uint8_t>(m.video(), m.video() + kVideoBytes);
  }
  // Characters and colours of a rectangle, to compare a window before and after.
  std::vector<uint8_t> cells(int top, int left, int bottom, int right) const {
    std::vector<uint8_t> v;
    for (int row = top; row <= bottom; ++row) {
      for (int col = left; col <= right; ++col) {
        v.push_back(m.char_at(row, col));
        v.push_back(m.attr_at(row, col));
      }
    }
    return v;
  }
  // A right click held over a few polls of the mouse, as a hand makes it.
  void held_right_click(int col, int row) {
    m.mouse_move(col, row);
    m.mouse_button(1, true);
    for (int i = 0; i < 3; ++i) m.mouse_move(col, row);
    m.mouse_button(1, false);
  }
  std::string text(int row, int col, int len) const { return m.text(row, col, len); }
  std::vector<uint8_t> entry(int index) const {
    const uint8_t* e = p.settings.printer_codes[index];
    return std::vector<uint8_t>(e, e + kPrinterCodeSize);
  }
  // An entry as the bytes before its terminator.
  std::vector<uint8_t> code(int index) const {
    std::vector<uint8_t> v;
    for (int i = 0; i < kPrinterCodeSize && p.settings.printer_codes[index][i] != 0xFF; ++i) {
      v.push_back(p.settings.printer_codes[index][i]);
    }
    return v;
  }

  HeadlessMachine m;
  PrintCore p{m};
};

}  // namespace qv
