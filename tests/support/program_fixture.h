// A fresh Program on a HeadlessMachine whose drive C: is a temporary directory (also the
// start directory), with VOVIDADE pointing at a second, empty temporary directory.
#pragma once

#include <memory>

#include "frame/program.h"
#include "host/headless_machine.h"
#include "support/temp_dir.h"

namespace qv::test {

struct ProgramOnHeadless {
  explicit ProgramOnHeadless(DisplayKind kind = DisplayKind::vga, bool mouse = true);

  TempDir disk;    // C:\ and the directory the program starts in
  TempDir config;  // the configuration directory
  HeadlessMachine m;
  std::unique_ptr<Program> program;  // large: kept off the stack
  Program& p;
};

}  // namespace qv::test
