// Device names, the environment mapping and the descriptor back ends.
#include "host/devices/devices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/devices/cups_text.h"
#include "host/devices/device_backends.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A name counts as a device only when the whole string is one: case is folded, and one trailing
// colon or trailing blanks are dropped. An empty result means "not a device", which is what a
// path, an extension, a second colon or a number past LPT3 or COM4 gives.
TEST(DeviceNames, CanonicalForms) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"prn", "PRN"},  {"PRN:", "PRN"}, {"Lpt1", "LPT1"}, {"lpt3:", "LPT3"}, {"COM4", "COM4"},
      {"aux", "AUX"},  {"nul:", "NUL"}, {"con", "CON"},   {"prn  ", "PRN"},  {"LPT4", ""},
      {"COM5", ""},    {"LPT", ""},     {"C:PRN", ""},    {"\\PRN", ""},     {"DIR\\LPT1", ""},
      {"PRN.TXT", ""}, {"PRN::", ""},   {"", ""},         {"printer", ""},   {":", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(canonical_device_name(c.in), c.out) << "name: " << c.in;
  // A null name is answered like an empty one.
  EXPECT_EQ(canonical_device_name(nullptr), "");
}

// Gives a test a known environment: all seven mapping variables are cleared first, so a setting on
// the machine cannot leak in, and then only the listed ones are set. The destructor unsets the
// listed ones again, so the next test starts without them.
class EnvGuard {
 public:
  explicit EnvGuard(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (const char* n : {"QUORVANIX_PRN", "QUORVANIX_LPT1", "QUORVANIX_LPT2", "QUORVANIX_LPT3",
                          "QUORVANIX_COM1", "QUORVANIX_COM2", "QUORVANIX_AUX"})
      unsetenv(n);
    for (auto& [n, v] : vars) setenv(n, v, 1);
    // Only the pointers are kept, so the strings passed in must outlive the guard; string literals
    // do.
    names_ = vars;
  }
  ~EnvGuard() {
    for (auto& [n, v] : names_) unsetenv(n);
  }

 private:
  std::vector<std::pair<const char*, const char*>> names_;
};

TEST(DeviceMapTest, DefaultsFollowDos) {
  EnvGuard env({});
  DeviceMap m = DeviceMap::from_environment();
  EXPECT_EQ(m.targets["LPT1"], "cups:");
  EXPECT_EQ(m.targets["PRN"], "cups:");
  // count() is used for absent names because operator[] would insert an empty entry.
  EXPECT_EQ(m.targets.count("LPT2"), 0u);
  EXPECT_EQ(m.targets.count("COM1"), 0u);
  EXPECT_EQ(m.targets.count("AUX"), 0u);
}

TEST(DeviceMapTest, EnvironmentOverridesAndAliases) {
  EnvGuard env({{"QUORVANIX_LPT1", "cups:office"},
                {"QUORVANIX_LPT2", "device:/dev/usb/lp0"},
                {"QUORVANIX_COM1", "file:/tmp/com1.out"}});
  DeviceMap m = DeviceMap::from_environment();
  EXPECT_EQ(m.targets["LPT1"], "cups:office");
  EXPECT_EQ(m.targets["PRN"], "cups:office");  // PRN is LPT1 unless mapped itself
  EXPECT_EQ(m.targets["LPT2"], "device:/dev/usb/lp0");
  // QUORVANIX_AUX is not set here, so AUX takes the target of COM1, as PRN takes that of LPT1.
  EXPECT_EQ(m.targets["AUX"], "file:/tmp/com1.out");
}

// The alias runs one way: mapping PRN leaves LPT1 at its default.
TEST(DeviceMapTest, PrnMappedOnItsOwn) {
  EnvGuard env({{"QUORVANIX_PRN", "null"}});
  DeviceMap m = DeviceMap::from_environment();
  EXPECT_EQ(m.targets["PRN"], "null");
  EXPECT_EQ(m.targets["LPT1"], "cups:");
}

// Gives each test a scratch directory with the process id in its name, so test processes running
// at the same time do not share files.
class DeviceFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv_dev_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Reads in binary, so CR LF pairs are compared as written. A missing file reads as an empty
  // string, which is why existence is checked separately.
  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  }
  fs::path dir_;
};

TEST_F(DeviceFiles, FileIsCreatedByTheFirstWriteAndAppended) {
  fs::path out = dir_ / "lpt.out";
  DeviceMap m;
  m.targets["LPT2"] = "file:" + out.string();
  int err = -1;
  auto d = open_device("LPT2", m, err);
  ASSERT_TRUE(d) << err;
  EXPECT_EQ(d->close(), 0);
  EXPECT_FALSE(fs::exists(out));  // opened and closed with nothing written

  // Each pass opens the device anew, so the second open must append and not truncate: 5 bytes and
  // 5 bytes give the 10 expected below.
  for (const char* text : {"one\r\n", "two\r\n"}) {
    d = open_device("LPT2", m, err);
    ASSERT_TRUE(d);
    uint32_t written = 0;
    EXPECT_EQ(d->write(reinterpret_cast<const uint8_t*>(text), 5, written), 0);
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(d->close(), 0);
  }
  EXPECT_EQ(slurp(out), "one\r\ntwo\r\n");
}

// A failed open returns null, a DOS error and a text for the user. The rows tell apart a missing
// parent directory, a target that is itself a directory, a device node that does not exist (it is
// not created, as a file would be) and an unknown kind of target.
TEST_F(DeviceFiles, OpenFailuresCarryAReason) {
  struct Case {
    std::string spec;
    int err;
  } cases[] = {
      {"file:" + (dir_ / "no" / "such" / "x").string(), dos_error::path_not_found},
      {"file:" + dir_.string(), dos_error::access_denied},
      {"device:" + (dir_ / "lp9").string(), dos_error::file_not_found},
      {"parallel:/dev/lp0", dos_error::not_ready},
  };
  for (const Case& c : cases) {
    // Both results start out clean in each pass, so nothing left from the row before can satisfy a
    // check.
    int err = 0;
    std::string why;
    EXPECT_EQ(open_backend(c.spec, err, why), nullptr) << c.spec;
    EXPECT_EQ(err, c.err) << c.spec;
    EXPECT_FALSE(why.empty()) << c.spec;
  }
}

// The map is empty throughout: CON is refused, COM3 is not ready for want of a target, and NUL
// opens without one.
TEST(Devices, ConRefusedNulSwallowsUnmappedNotReady) {
  DeviceMap m;
  int err = 0;
  EXPECT_EQ(open_device("CON", m, err), nullptr);
  EXPECT_EQ(err, dos_error::access_denied);
  EXPECT_EQ(open_device("COM3", m, err), nullptr);
  EXPECT_EQ(err, dos_error::not_ready);
  auto nul = open_device("NUL", m, err);
  ASSERT_TRUE(nul);
  uint32_t written = 0;
  EXPECT_EQ(nul->write(reinterpret_cast<const uint8_t*>("abc"), 3, written), 0);
  EXPECT_EQ(written, 3u);
}

TEST(Devices, FullDeviceFailsTheWrite) {
  // On Linux /dev/full opens for writing, but its writes fail with "no space left".
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  int err = 0;
  std::string why;
  auto d = open_backend("device:/dev/full", err, why);
  ASSERT_TRUE(d) << why;
  // Starts at a wrong value so the check below proves that a failed write sets the count to 0.
  uint32_t written = 7;
  EXPECT_NE(d->write(reinterpret_cast<const uint8_t*>("x"), 1, written), 0);
  EXPECT_EQ(written, 0u);
  EXPECT_NE(d->error_text().find("/dev/full"), std::string::npos);
}

TEST(Devices, CupsWithoutServerIsNotReady) {
  // The CUPS library takes a value that begins with a slash as a local socket. This one does not
  // exist, so the result is the same on a machine that runs a print server.
  setenv("CUPS_SERVER", "/nonexistent/qv-cups.sock", 1);
  int err = 0;
  std::string why;
  EXPECT_EQ(open_backend("cups:nosuchqueue", err, why), nullptr);
  EXPECT_EQ(err, dos_error::not_ready);
  // No server to ask is not a missing queue.
  EXPECT_NE(why.find("print server (CUPS at /nonexistent/qv-cups.sock) cannot be reached"),
            std::string::npos)
      << why;
  unsetenv("CUPS_SERVER");
}

// Codes 0xC9, 0xCD and 0x82 become box corner, double line and e acute. Escape and bell vanish,
// but the '@' behind the escape stays: the single byte is dropped, not a sequence.
TEST(CupsText, Cp437BecomesUtf8AndCodesDrop) {
  const uint8_t in[] = {'A', 0xC9, 0xCD, 0x1B, '@', '\r', '\n', 0x0C, 0x82, 0x07};
  std::string out;
  TextForRenderer().convert(in, sizeof in, out);
  EXPECT_EQ(out, "A\u2554\u2550@\r\n\f\u00e9");
}

TEST(CupsText, Utf8InputPassesLessControlBytes) {
  const std::string in = "caf\u00e9 \u2554\x1b\x7f\f\r\nnext\x07\r\n";
  TextForRenderer text;
  // Without this the two bytes of e acute would be converted as two separate code page 437
  // characters.
  text.set_utf8_in(true);
  std::string out;
  text.convert(reinterpret_cast<const uint8_t*>(in.data()), static_cast<uint32_t>(in.size()), out);
  EXPECT_EQ(out, "caf\u00e9 \u2554\fnext\r\n");
}

// The line end behind a form feed is left out, also when a write ends between them; a
// second line end stays, as does anything that is not a line end.
TEST(CupsText, NothingOfTheLineEndBehindAFormFeed) {
  // An escape between the form feed and the line end is dropped without ending the wait for that
  // line end, while a printable character such as the 'b' in "a\fb\r\n" does end it. A line end
  // ahead of a form feed is untouched.
  const struct {
    std::vector<std::string> writes;
    std::string want;
  } cases[] = {
      {{"a\f\r\nb\r\n"}, "a\fb\r\n"},
      {{"a\f", "\r\nb"}, "a\fb"},
      {{"a\f\r", "\nb"}, "a\fb"},
      {{"a\f\nb"}, "a\fb"},
      {{"a\f\r\n\r\nb"}, "a\f\r\nb"},
      {{"a\f\r\n\f\r\nb"}, "a\f\fb"},
      {{"a\f\x1b\r\nb"}, "a\fb"},
      {{"a\fb\r\n"}, "a\fb\r\n"},
      {{"a\r\fb\r\n\r\f"}, "a\r\fb\r\n\r\f"},
  };
  for (const auto& c : cases) {
    // One converter serves all writes of a case, since it must remember a form feed, or a form
    // feed and CR, from the write before. A new one per case keeps that state from reaching the
    // next.
    TextForRenderer text;
    std::string all, out;
    for (const std::string& w : c.writes) {
      text.convert(reinterpret_cast<const uint8_t*>(w.data()), static_cast<uint32_t>(w.size()),
                   out);
      // convert() has to replace what out held: if it appended, "a\f" followed by "\r\nb" would
      // add up to "a\fa\fb".
      all += out;
    }
    EXPECT_EQ(all, c.want) << testing::PrintToString(c.writes);
  }
}

}  // namespace
}  // namespace qv
