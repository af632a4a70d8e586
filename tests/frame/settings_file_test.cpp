// The settings record's default bytes, its file round trip, loading odd files, and where
// the configuration file lives.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "frame/config_path.h"
#include "frame_test_util.h"
#include "frame/settings_io.h"

namespace qv {
namespace {

using test::ProgramOnHeadless;

// The standard fixes the output of mt19937, so a seed gives the same bytes on every run and a
// failure can be repeated.
std::string random_bytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xFF);
  return s;
}

// The explicit length keeps zero bytes inside the record, which a plain C string conversion would
// stop at.
std::string defaults_bytes() {
  SettingsRecord d = default_record();
  return std::string(reinterpret_cast<const char*>(d.bytes()), kSettingsSize);
}

std::string record_bytes(const Program& p) {
  return std::string(reinterpret_cast<const char*>(p.settings.bytes()), kSettingsSize);
}

// The record's bytes are the file's bytes, so a field that moves would make existing configuration
// files load into the wrong settings. This table pins the offsets.
TEST(SettingsRecord, DefaultBytesStandWhereTheFileKeepsThem) {
  std::string d = defaults_bytes();
  // Plain char may be signed, and 0xFF would then compare as -1 without the cast.
  auto at = [&](size_t off) { return static_cast<uint8_t>(d[off]); };
  struct {
    size_t offset;
    uint8_t value;
  } cases[] = {{0, 0x07},   {1, 0x31},   {2, 0x1F},  {3, 0x6E},  {4, 0x09},   {5, 0x01},
               {8, '*'},    {9, '.'},    {10, '*'},  {11, 0},    {74, 0x31},  {75, 0x30},
               {76, 0x07},  {81, '+'},   {86, '|'},  {92, '#'},  {96, 0xFF},  {107, 0x0C},
               {108, 0xFF}, {184, 0x42}, {185, 0},   {192, 80},  {198, 8},    {199, 0},
               {207, 66},   {208, 0},    {209, 8},   {211, 58},  {213, 1},    {214, 3},
               {300, 80},   {302, 132},  {304, 1},   {312, 1},   {316, 0x4E}, {317, 0x08},
               {318, 40},   {319, 3},    {320, 'p'}, {322, 'n'}, {323, 0},    {361, 0}};
  for (const auto& c : cases) EXPECT_EQ(at(c.offset), c.value) << "offset " << c.offset;
}

TEST(SettingsFile, RoundTripKeepsEveryByteButTheCopyFlag) {
  ProgramOnHeadless a;
  std::string bytes = random_bytes(kSettingsSize, 7);
  std::memcpy(a.p.settings.bytes(), bytes.data(), kSettingsSize);
  // Set to 1 so that the 0 expected in the file can only come from the save.
  a.p.settings.copy_in_progress = 1;
  a.p.session.config_path = a.config.at("quor6.cfg");
  ASSERT_TRUE(save_settings(a.p));

  std::string file = a.config.read("quor6.cfg");
  ASSERT_EQ(file.size(), kSettingsSize);
  bytes[315] = 0;  // written as 0 whatever it was
  EXPECT_EQ(file, bytes);

  // A second program starts from its own record, so matching bytes must have come through the
  // file. The copy flag comes back as 0, not as the 1 that was set in the first program.
  ProgramOnHeadless b;
  b.p.session.config_path = a.p.session.config_path;
  ASSERT_TRUE(load_settings(b.p));
  EXPECT_EQ(record_bytes(b.p), bytes);
}

TEST(SettingsFile, LoadTakesWhatTheFileHoldsAndKeepsTheDefaultTail) {
  struct {
    const char* what;
    std::string content;
    // The smaller of the file's size and kSettingsSize.
    size_t taken;  // bytes of the record that come from the file
  } cases[] = {
      {"empty file", "", 0},
      {"short file", random_bytes(10, 1), 10},
      {"one byte short", random_bytes(kSettingsSize - 1, 2), kSettingsSize - 1},
      {"exact record", random_bytes(kSettingsSize, 3), kSettingsSize},
      {"10,000 bytes", random_bytes(10000, 4), kSettingsSize},
  };
  for (const auto& c : cases) {
    ProgramOnHeadless t;
    t.config.write("quor6.cfg", c.content);
    t.p.session.config_path = t.config.at("quor6.cfg");
    // Even an empty file counts as loaded; false is kept for a file that is not there, as the next
    // test shows.
    EXPECT_TRUE(load_settings(t.p)) << c.what;
    // For the 10-byte file, bytes 0 to 9 come from the file and the rest from offset 10 on are
    // defaults. When taken equals kSettingsSize the second substr starts at the end, which is
    // valid and yields nothing.
    std::string want = c.content.substr(0, c.taken) + defaults_bytes().substr(c.taken);
    EXPECT_EQ(record_bytes(t.p), want) << c.what;
  }
}

TEST(SettingsFile, MissingFileLeavesDefaults) {
  ProgramOnHeadless t;
  t.p.session.config_path = t.config.at("quor6.cfg");
  EXPECT_FALSE(load_settings(t.p));
  EXPECT_EQ(record_bytes(t.p), defaults_bytes());
}

TEST(ConfigPath, DirectoryAndNameFollowTheEnvironmentAndTheDisplay) {
  // 81 characters with the slash. It is a named string because the table keeps only a pointer from
  // c_str(), which must stay valid through the loop.
  const std::string long_dir = "/" + std::string(80, 'd');
  // The rows follow the order of choice: VOVIDADE cut at its first CR or LF, then XDG_CONFIG_HOME,
  // HOME and the user database's home, the last three only if absolute. A lone "\r" cuts to
  // nothing and so falls through to the next. VOVIDADE names the directory itself, while the
  // others get a quorvanix directory below them. With none usable the path is empty.
  struct {
    const char* vovidade;
    const char* xdg;
    const char* home;
    uint16_t segment;
    std::string want;
    // Rows that leave this out get /db; only the last two override it, to reach the empty path.
    const char* user_db_home = "/db";
  } cases[] = {
      {"/etc/qv", "/x", "/h", 0xB800, "/etc/qv/quor6.cfg"},
      {"/etc/qv/", "", "/h", 0xB800, "/etc/qv/quor6.cfg"},
      {"/etc/qv\r\nrest", "", "/h", 0xB800, "/etc/qv/quor6.cfg"},
      {"/etc/qv\nrest", "", "/h", 0xB000, "/etc/qv/quor6m.cfg"},
      {long_dir.c_str(), "", "/h", 0xB800, long_dir + "/quor6.cfg"},  // not cut at 65
      {"", "/xdg", "/h", 0xB800, "/xdg/quorvanix/quor6.cfg"},
      {"\r", "/xdg/", "/h", 0xB000, "/xdg/quorvanix/quor6m.cfg"},
      {"", "relative", "/home/u", 0xB800, "/home/u/.config/quorvanix/quor6.cfg"},
      {"", "", "/home/u", 0xB000, "/home/u/.config/quorvanix/quor6m.cfg"},
      // No usable HOME: the user database's home, never the start directory.
      {"", "", "", 0xB800, "/db/.config/quorvanix/quor6.cfg"},
      {"", "", "relative", 0xB800, "/db/.config/quorvanix/quor6.cfg"},
      {"", "", "", 0xB800, "", ""},
      {"", "", "", 0xB800, "", "db-relative"},
  };
  for (const auto& c : cases) {
    ProgramOnHeadless t;
    t.m.set_env("VOVIDADE", c.vovidade);
    t.m.set_env("XDG_CONFIG_HOME", c.xdg);
    t.m.set_env("HOME", c.home);
    t.m.user_home_dir = c.user_db_home;
    // The file name depends on this segment: 0xB000 gives quor6m.cfg and 0xB800 gives quor6.cfg,
    // so it must be set before the path is built.
    t.p.con.video_segment = c.segment;
    build_config_path(t.p);
    EXPECT_EQ(t.p.session.config_path, c.want)
        << "VOVIDADE=" << c.vovidade << " HOME=" << c.home << " user database " << c.user_db_home;
  }
}

}  // namespace
}  // namespace qv
