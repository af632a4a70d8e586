// The print setup screens on a bare headless machine with a mouse.
#pragma once

#include <string>
#include <vector>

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

  SetupState setup;
};

}  // namespace qv
