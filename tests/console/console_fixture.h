// A fresh program on a headless machine with the mouse driver reset, for console tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "console/core.h"
#include "console/input.h"
#include "host/headless/headless_machine.h"
#include "support/screen.h"

namespace qv {

struct ConsoleTest : ::testing::Test {
  ConsoleTest() { mouse_reset(p); }

  // Every cell a different character and colour, so a restore shows any stray cell.
  void fill_pattern() {
    uint8_t* v = m.video();
    for (int i = 0; i < 2000; ++i) {
      v[i * 2] = static_cast<uint8_t>('!' + i % 90);
      v[i * 2 + 1] = static_cast<uint8_t>(i % 251);
    }
  }
  std::vector<uint8_t> snapshot() { return test::snapshot(m); }

  HeadlessMachine m;
  Core p{m};
};

}  // namespace qv
