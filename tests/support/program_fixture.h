// A fresh program state (any layer's core, or the whole Program) on a HeadlessMachine
// whose drive C: is a temporary directory (also the start directory), with VOVIDADE
// pointing at a second, empty temporary directory.
#pragma once

#include <memory>

#include "host/headless/headless_machine.h"
#include "support/temp_dir.h"

namespace qv::test {

HostDosConfig disk_config(const TempDir& disk);

template <class P>
struct OnHeadless {
  explicit OnHeadless(DisplayKind kind = DisplayKind::vga, bool mouse = true)
      : m(disk_config(disk), kind, mouse), program(std::make_unique<P>(m)), p(*program) {
    m.set_env("VOVIDADE", config.path());
  }

  TempDir disk;    // C:\ and the directory the program starts in
  TempDir config;  // the configuration directory
  HeadlessMachine m;
  std::unique_ptr<P> program;  // large: kept off the stack
  P& p;
};

}  // namespace qv::test
