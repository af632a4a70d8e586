// A fresh program on a headless machine with a mouse, for the print setup screens.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/input.h"
#include "host/headless/headless_machine.h"
#include "print/print_core.h"
#include "setup/setup_state.h"
#include "support/screen.h"

namespace qv {

struct SetupTest : ::testing::Test {
  SetupTest() { mouse_reset(p); }

  // Runs a screen; false when the script ran out while it waited (the screen is still up).
  bool run(const std::function<void()>& screen) { return test::run_until_script_end(screen); }
  std::vector<uint8_t> snapshot() { return test::snapshot(m); }
  std::vector<uint8_t> cells(int top, int left, int bottom, int right) const {
    return test::cells(m, top, left, bottom, right);
  }
  void held_right_click(int col, int row) { test::held_right_click(m, col, row); }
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
  SetupState setup;
};

}  // namespace qv
