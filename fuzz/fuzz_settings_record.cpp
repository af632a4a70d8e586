// Fuzz target: the whole program started on a configuration file of any bytes, driven by
// keys taken from the input's head (the browser, the Print pull-down, a print to a file,
// the viewer, the setup screens, the quit prompt). Each key waits behind a mouse move, as
// a key pressed while the program waits does, so the key flush before a screen's wait does
// not drop it. Nothing may crash, overflow or hang: a run that waits for more input than
// the script holds stops with ScriptEnd.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "console/input.h"
#include "console/settings_record.h"
#include "frame/program.h"
#include "frame/program_run.h"
#include "fuzz_support.h"
#include "host/headless/headless_machine.h"

namespace {

using namespace qv;

// The disk laid anew for every input, since keys may delete, rename or copy its files.
const std::string& fresh_root() {
  const std::string& dir = fuzz::scratch_dir("settings");
  std::error_code ec;
  std::filesystem::remove_all(dir + "/disk", ec);
  std::filesystem::create_directories(dir + "/disk/SUB");
  std::filesystem::create_directories(dir + "/cfg");
  std::ofstream(dir + "/disk/A.TXT") << "hello\tworld\n\x0c" "second page\n";
  std::ofstream(dir + "/disk/long name.txt") << "x\n";
  std::ofstream(dir + "/disk/SUB/B.TXT") << std::string(3000, 'b') << "\n\xda\xc4\xbf\n";
  return dir;
}

// The keys a fuzz byte stands for: the browser's moves, tags and commands, the print
// menu's items, digits, letters and the answers of the prompts.
constexpr uint16_t kKeys[] = {
    key::esc,    key::enter,  key::space,  key::up,     key::down,      key::left,
    key::right,  key::home,   key::end,    key::pgdn,   key::pgup,      key::tab,
    key::hash,   key::ctrl_p, key::ctrl_a, key::ctrl_b, key::ctrl_s,    key::ctrl_x,
    key::alt_p,  key::alt_a,  key::alt_d,  key::alt_r,  key::alt_i,     key::alt_c,
    key::alt_b,  key::alt_f,  key::alt_m,  key::alt_s,  key::alt_h,     key::alt_t,
    key::f1,     key::f2,     key::f4,     key::f5,     key::f8,        key::f9,
    key::f10,    key::del,    key::ins,    key::backspace,
    0x1970 /* p */, 0x1372 /* r */, 0x1265 /* e */, 0x3062 /* b */, 0x2368 /* h */,
    0x3266 /* f */, 0x2F76 /* v */, 0x1F73 /* s */, 0x2064 /* d */, 0x2D78 /* x */,
    0x1559 /* Y */, 0x314E /* N */, 0x2E63 /* c */, 0x1474 /* t */, 0x1071 /* q */,
    0x0231 /* 1 */, 0x0332 /* 2 */, 0x0B30 /* 0 */, 0x0635 /* 5 */, 0x1E61 /* a */,
    0x1769 /* i */, 0x326D /* m */, 0x1177 /* w */, 0x1675 /* u */};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

void key_while_waiting(HeadlessMachine& m, uint16_t word) {
  m.mouse_move(40, 12);
  m.key(word);
}

// The configuration file an input stands for: its bytes as they are (a damaged or
// hand-edited file, any length), or the default record with some bytes changed (offset,
// value pairs), which keeps most settings sane so that the keys reach deep screens.
std::string config_bytes(const uint8_t* data, size_t size) {
  if (size == 0) return {};
  if (data[0] & 1) {
    size_t n = size - 1 < 1000 ? size - 1 : 1000;
    return std::string(reinterpret_cast<const char*>(data + 1), n);
  }
  SettingsRecord r = default_record();
  r.show_title = data[0] & 2 ? 1 : 0;
  uint8_t* b = r.bytes();
  for (size_t i = 1; i + 2 < size; i += 3) {
    size_t at = (static_cast<size_t>(data[i]) | static_cast<size_t>(data[i + 1]) << 8) % kSettingsSize;
    b[at] = data[i + 2];
  }
  return std::string(reinterpret_cast<const char*>(b), kSettingsSize);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& d = fresh_root();
  // The first byte says how many key bytes follow; the rest makes the configuration file.
  size_t keys = size ? data[0] % 64 : 0;
  if (1 + keys > size) keys = size ? size - 1 : 0;
  size_t rest = size > 1 + keys ? size - 1 - keys : 0;
  {
    std::ofstream cfg(d + "/cfg/quor6.cfg", std::ios::binary | std::ios::trunc);
    cfg << config_bytes(data + 1 + keys, rest);
  }
  HostDosConfig dos;
  dos.drives = {{2, d + "/disk"}};
  dos.start_directory = d + "/disk";
  dos.devices.targets["LPT1"] = "file:" + d + "/lpt1.prn";
  dos.devices.targets["LPT2"] = "null";
  HeadlessMachine m(dos);
  m.set_env("VOVIDADE", d + "/cfg");
  key_while_waiting(m, key::enter);  // past the title screen, when there is one
  for (size_t i = 0; i < keys; ++i) key_while_waiting(m, kKeys[data[1 + i] % kKeyCount]);
  // Leave any screen, then quit.
  for (uint16_t k : {key::esc, key::esc, key::esc, uint16_t{0x1071}, uint16_t{0x1559}})
    key_while_waiting(m, k);
  auto p = std::make_unique<Program>(m);
  try {
    run_program(*p);
  } catch (const ScriptEnd&) {
  }
  std::remove((d + "/lpt1.prn").c_str());
  return 0;
}
