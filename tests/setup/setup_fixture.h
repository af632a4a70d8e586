// The print setup screens on a bare headless machine with a mouse.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "console/key_map.h"
#include "print/print_core.h"
#include "setup/setup_state.h"
#include "support/screen_fixture.h"

namespace qv {

struct SetupTest : test::ScreenTest<PrintCore> {
  SetupTest() : ScreenTest(test::bare_machine()) {}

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

  // A screen is its own key summary: each key its map describes shows on rows top to
  // bottom as described, and the text holds the key's character (a letter or digit).
  // Returns how many keys the map describes.
  template <class Action>
  int expect_described_keys_shown(std::span<const KeyBinding<Action>> map, int top, int bottom) {
    std::string shown;
    for (int row = top; row <= bottom; ++row) shown += m.row_text(row) + "\n";
    int described = 0;
    for (const KeyBinding<Action>& b : map) {
      if (!b.description) continue;
      ++described;
      std::string d = b.description;
      EXPECT_NE(shown.find(d), std::string::npos) << d << "\n" << shown;
      uint8_t ch = key::chr(b.key);
      if (ch > ' ') {
        EXPECT_NE(d.find(static_cast<char>(ch)), std::string::npos) << d;
      }
    }
    return described;
  }

  SetupState setup;
};

}  // namespace qv
