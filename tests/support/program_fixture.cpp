// The disk of the program-on-a-headless-machine fixture.
#include "support/program_fixture.h"

namespace qv::test {

HostDosConfig disk_config(const TempDir& disk) {
  HostDosConfig c;
  c.drives = {{2, disk.path()}};
  c.start_directory = disk.path();
  return c;
}

}  // namespace qv::test
