// Fuzz target: the values the program takes from its environment. The input is cut at
// NUL into values, each used for one variable:
// - SOURCE_DATE_EPOCH: fixed exactly when it is a decimal number of seconds whose date
//   is at most the year 9999, with that very value; refused with a reason otherwise;
// - QUORVANIX_COLORS with TERM: a description of the same family, never fewer colours
//   than asked for, eight colours only when asked;
// - VOVIDADE, XDG_CONFIG_HOME and HOME: the program starts and quits, saving its one
//   record of 362 bytes where the configuration directory says (kept in memory here);
// - QUORVANIX_DRIVE_<L> and the device variables: the DOS layer starts on any value;
//   a device's back end opens or is refused as its value says, and what is written to a
//   file back end reaches that file, appended, byte for byte.
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/input.h"
#include "frame/config_path.h"
#include "frame/program.h"
#include "frame/program_run.h"
#include "fuzz_support.h"
#include "host/devices/devices.h"
#include "host/dos/host_dos.h"
#include "host/headless/headless_machine.h"
#include "host/source_date.h"
#include "host/terminal/colour_choice.h"

namespace {

using namespace qv;
using fuzz::check;

std::vector<std::string> values(const uint8_t* data, size_t size) {
  std::vector<std::string> v(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      v.emplace_back();
    else
      v.back() += static_cast<char>(data[i]);
  }
  while (v.size() < 6) v.emplace_back();
  return v;
}

void check_source_date(const std::string& text) {
  long long seconds = -1;
  std::string why;
  FixedTime f = parse_source_date_epoch(text.c_str(), seconds, why);
  if (text.empty()) {
    check(f == FixedTime::none, "an empty SOURCE_DATE_EPOCH fixes nothing");
    return;
  }
  size_t first = text.find_first_not_of('0');
  std::string digits = first == std::string::npos ? "0" : text.substr(first);
  bool decimal = text.find_first_not_of("0123456789") == std::string::npos;
  if (f == FixedTime::fixed) {
    check(decimal && digits.size() <= 12, "only a decimal number fixes the time");
    check(std::to_string(seconds) == digits, "the time fixed is the number given");
    time_t t = static_cast<time_t>(seconds);
    struct tm tm {};
    check(localtime_r(&t, &tm) && tm.tm_year + 1900 <= 9999, "the date fits four digits");
  } else {
    check(f == FixedTime::refused && !why.empty(), "a refusal says why");
    // Up to the year 9998 in any time zone, a number is taken.
    check(!decimal || digits.size() > 12 || std::stoll(digits) > 253370764800LL,
          "a decimal number of a date before 9999 is taken");
  }
}

void check_colours(const std::string& term, const std::string& setting, uint8_t known) {
  // A made-up terminal database: some descriptions exist, with some colour counts.
  auto colours_of = [known](const std::string& name) -> int {
    if (name.empty()) return -1;
    uint32_t h = static_cast<uint32_t>(name.size()) * 31u;
    for (char c : name) h = h * 131u + static_cast<uint8_t>(c);
    h ^= known;
    static constexpr int kCounts[] = {-1, 0, 8, 8, 16, 256, -1, 88};
    return kCounts[h % 8];
  };
  ColourChoice c = choose_colours(term, setting, colours_of);
  check(c.eight == (setting == "8"), "eight colours exactly when asked for");
  if (c.term != term) {
    check(c.term.rfind(term.substr(0, term.find_first_of("-.")), 0) == 0,
          "the description chosen is of the terminal's family");
    check(colours_of(c.term) >= 16 && colours_of(term) < 16, "a change brings more colours");
  }
}

// Starts the program with the configuration variables and quits at once.
void check_config_place(const std::string& vovidade, const std::string& xdg,
                        const std::string& home) {
  const std::string& dir = fuzz::scratch_dir("env");
  HostDosConfig c;
  c.drives = {{2, dir}};
  c.start_directory = dir;
  HeadlessMachine m(c);
  m.config_on_disk = false;
  m.user_home_dir = "/home/user";
  if (!vovidade.empty()) m.set_env("VOVIDADE", vovidade);
  if (!xdg.empty()) m.set_env("XDG_CONFIG_HOME", xdg);
  if (!home.empty()) m.set_env("HOME", home);
  std::string where = config_directory(m);
  check(where.empty() || where.back() == '/', "the configuration directory ends in a slash");
  // VOVIDADE ends at a line end; taken whole up to there, it decides.
  std::string own = vovidade.substr(0, vovidade.find_first_of("\r\n"));
  if (!own.empty())
    check(where == own || where == own + "/", "VOVIDADE names the configuration directory");
  else
    check(where.empty() || where[0] == '/', "without VOVIDADE the directory is absolute");
  for (uint16_t k : {key::enter, key::esc, uint16_t{0x1071}, uint16_t{0x1559}, key::esc,
                     key::enter}) {
    m.mouse_move(40, 12);
    m.key(k);
  }
  auto p = std::make_unique<Program>(m);
  try {
    run_program(*p);
  } catch (const ScriptEnd&) {
  }
  check(m.saved_configs.size() == (where.empty() ? 0u : 1u), "the record is saved once at exit");
  for (const auto& [path, bytes] : m.saved_configs) {
    check(path == where + "quor6.cfg", "the record is saved where the directory says");
    check(bytes.size() == kSettingsSize, "the whole record is saved");
  }
}

// A back end value as a user may set it, kept inside the scratch directory.
std::string backend(uint8_t kind, const std::string& raw, const std::string& dir) {
  std::string name;
  for (char ch : raw)
    if ((ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) name += ch;
  if (name.empty()) name = "out";
  switch (kind % 6) {
    case 0:
      return "null";
    case 1:
      return "file:" + dir + "/" + name;
    case 2:
      return "device:" + dir + "/" + name;  // a regular file or none, never a real device
    case 3:
      return kind & 8 ? "file:" : "device:";
    case 4: {
      // No print server is asked, and nothing is written outside the scratch directory:
      // a file named here would keep what earlier runs appended, and a device may be real.
      for (const char* prefix : {"cups", "pdf:", "file:", "device:"})
        if (raw.rfind(prefix, 0) == 0) return "x" + raw;
      return raw;
    }
    default:
      return "file:" + dir + "/sub/" + name;  // a directory that is not there
  }
}

void check_devices(const std::vector<std::string>& v, uint8_t kinds) {
  const std::string& dir = fuzz::scratch_dir("env");
  std::error_code ec;
  std::filesystem::remove_all(dir + "/dev", ec);
  std::filesystem::create_directory(dir + "/dev");
  std::string spec = backend(kinds, v[4], dir + "/dev");
  setenv("QUORVANIX_LPT2", spec.c_str(), 1);
  setenv("QUORVANIX_COM3", v[5].empty() ? "null" : backend(kinds >> 3, v[5], dir + "/dev").c_str(), 1);
  std::string drive = v[5];
  setenv("QUORVANIX_DRIVE_E", drive.c_str(), 1);
  setenv("QUORVANIX_DRIVE_C", dir.c_str(), 1);
  HostDosConfig c = HostDosConfig::from_environment();
  c.start_directory = dir;
  std::unique_ptr<Dos> dos = make_host_dos(c);
  int drives = 0;
  if (dos->select_drive(4, drives) == 0) {  // E:, wherever it points, only looked at
    FindRecord rec;
    dos->find_first("*.*", dos_attr::directory, rec);
    std::string cwd;
    dos->current_directory(0, cwd);
  }
  dos->select_drive(2, drives);

  uint16_t h = 0;
  int err = dos->open("LPT2", 1, h);
  bool file = spec.rfind("file:", 0) == 0 && spec.size() > 5 && spec.find("/sub/") == std::string::npos;
  bool opens = spec == "null" || file;
  // A device node that is a regular file, or none, may be refused or not.
  if (spec.rfind("device:", 0) != 0 || spec.size() == 7)
    check((err == 0) == opens, "a back end opens exactly when its value names one");
  if (err == 0) {
    uint32_t written = 0;
    const uint8_t bytes[] = {'L', 'P', 'T', '\x0c'};
    int werr = dos->write(h, bytes, sizeof bytes, written);
    int cerr = dos->close(h);
    if (file) {
      check(werr == 0 && cerr == 0 && written == sizeof bytes, "a file back end takes the bytes");
      std::ifstream in(spec.substr(5), std::ios::binary);
      std::string got{std::istreambuf_iterator<char>(in), {}};
      check(got == "LPT\x0c", "the bytes reach the file");
    }
  }
  if (dos->open("COM3", 1, h) == 0) dos->close(h);
  unsetenv("QUORVANIX_LPT2");
  unsetenv("QUORVANIX_COM3");
  unsetenv("QUORVANIX_DRIVE_E");
  unsetenv("QUORVANIX_DRIVE_C");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<std::string> v = values(data + 1, size - 1);
  check_source_date(v[0]);
  check_colours(v[1], v[2], data[0]);
  check_config_place(v[3], v[1], v[2]);
  check_devices(v, data[0]);
  return 0;
}
