// The console's screens on a bare headless machine (no files needed).
#pragma once

#include "console/core.h"
#include "support/screen_fixture.h"

namespace qv {

struct ConsoleTest : test::ScreenTest<Core> {
  ConsoleTest() : ScreenTest(test::bare_machine()) {}
};

}  // namespace qv
