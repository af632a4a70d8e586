// Fuzz target: the whole program started on a configuration file of any bytes, driven by
// keys taken from the input's head (the browser, the Print pull-down, a print to a file,
// the quit prompt). Nothing may crash, overflow or hang: a run that waits for more input
// than the script holds stops with ScriptEnd.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "console/settings_record.h"
#include "frame/program.h"
#include "frame/program_run.h"
#include "host/headless/headless_machine.h"

namespace {

using namespace qv;

const std::string& root() {
  static std::string dir = [] {
    std::string d = "/tmp/qv-fuzz-settings-" + std::to_string(getpid());
    mkdir(d.c_str(), 0700);
    mkdir((d + "/disk").c_str(), 0700);
    mkdir((d + "/disk/SUB").c_str(), 0700);
    mkdir((d + "/cfg").c_str(), 0700);
    std::ofstream(d + "/disk/A.TXT") << "hello\tworld\n\x0c" "second page\n";
    std::ofstream(d + "/disk/long name.txt") << "x\n";
    return d;
  }();
  return dir;
}

// The keys a fuzz byte stands for: the browser's moves, tags and commands, the print
// menu's items, digits and the answers of the prompts.
constexpr uint16_t kKeys[] = {
    0x011B, 0x1C0D, 0x3920, 0x4800, 0x5000, 0x4B00, 0x4D00, 0x4700, 0x4F00, 0x5100,
    0x0F09, 0x2D18, 0x1910, 0x2106, 0x3110, 0x1312, 0x3000, 0x2100, 0x3200, 0x1F00,
    0x1900, 0x3C00, 0x3E00, 0x4200, 0x1970, 0x1372, 0x1265, 0x3062, 0x2368, 0x3266,
    0x310E, 0x1559, 0x314E, 0x0231, 0x0332, 0x0B30, 0x2E63, 0x1474, 0x1071, 0x3B00};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& d = root();
  // The first byte says how many key bytes follow; the rest is the configuration file.
  size_t keys = size ? data[0] % 48 : 0;
  if (1 + keys > size) keys = size ? size - 1 : 0;
  const uint8_t* record = data + 1 + keys;
  size_t record_size = size > 1 + keys ? size - 1 - keys : 0;
  if (record_size > 1000) record_size = 1000;
  {
    std::ofstream cfg(d + "/cfg/quor6.cfg", std::ios::binary | std::ios::trunc);
    cfg.write(reinterpret_cast<const char*>(record), static_cast<std::streamsize>(record_size));
  }
  HostDosConfig dos;
  dos.drives = {{2, d + "/disk"}};
  dos.start_directory = d + "/disk";
  dos.devices.targets["LPT1"] = "file:" + d + "/lpt1.prn";
  dos.devices.targets["LPT2"] = "null";
  HeadlessMachine m(dos);
  m.set_env("VOVIDADE", d + "/cfg");
  m.key(0x1C0D);  // past the title screen
  for (size_t i = 0; i < keys; ++i) m.key(kKeys[data[1 + i] % (sizeof kKeys / sizeof kKeys[0])]);
  m.keys({0x011B, 0x011B, 0x1071, 0x1559});  // leave any screen, then quit
  auto p = std::make_unique<Program>(m);
  try {
    run_program(*p);
  } catch (const ScriptEnd&) {
  }
  std::remove((d + "/lpt1.prn").c_str());
  return 0;
}
