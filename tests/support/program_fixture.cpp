// The program-on-a-headless-machine fixture.
#include "support/program_fixture.h"

namespace qv::test {

namespace {

HostDosConfig disk_config(const TempDir& disk) {
  HostDosConfig c;
  c.drives = {{2, disk.path()}};
  c.start_directory = disk.path();
  return c;
}

}  // namespace

ProgramOnHeadless::ProgramOnHeadless(DisplayKind kind, bool mouse)
    : m(disk_config(disk), kind, mouse), program(std::make_unique<Program>(m)), p(*program) {
  m.set_env("VOVIDADE", config.path());
}

}  // namespace qv::test
