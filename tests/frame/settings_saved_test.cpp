// Whole runs: settings changed on the screens reach their offsets of the saved record
// after the quit prompt, and odd records leave every frame whole.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "console/input.h"
#include "console/settings_record.h"
#include "frame/print_path.h"
#include "frame/program_run.h"
#include "frame_test_util.h"
#include "setup/default_settings.h"

namespace qv {
namespace {

using test::press;
using test::quiet_record;
using test::record_file;
using test::type;

constexpr uint16_t kAltS = 0x1F00;

TEST(SettingsSaved, EachSettingLandsAtItsOffset) {
  struct {
    const char* what;
    std::vector<uint16_t> keys;  // on the settings screen
    std::string text;            // typed after the keys
    size_t offset;
    std::string bytes;
  } cases[] = {
      {"box mode", {'b'}, "", 93, "\x01"},
      {"print mode", {'p', 'p'}, "", 6, "\x02"},
      {"header", {'h'}, "", 5, std::string(1, '\0')},
      {"output device", {'t'}, "", 311, "\x01"},
      {"snow check", {'o'}, "", 314, "\x01"},
      {"copy date, caution taken", {'n', 'y'}, "", 193, "\x01"},
      {"copy date, caution refused", {'n', 'n'}, "", 193, std::string(1, '\0')},
      {"single sheet", {'f'}, "", 313, "\x01"},
      {"redirect codes", {'r'}, "", 312, std::string(1, '\0')},
      {"box characters", {'e', key::enter}, "=\r", 81, "+="},
      {"device name", {kAltS}, "out.prn\r", 318, std::string("\x28\x07out.prn\0", 11)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ProgramOnHeadless t;
    t.disk.write("notes.txt", "hello\r\n");
    SettingsRecord r = quiet_record();
    t.config.write("quor6.cfg", record_file(r));
    press(t.m, {'s', 's'});
    for (uint16_t k : c.keys) press(t.m, {k});
    type(t.m, c.text);
    if (c.keys[0] == 'e') press(t.m, {key::esc});
    press(t.m, {key::esc, key::esc, key::esc, 'y'});
    EXPECT_NO_THROW(run_program(t.p)) << t.m.dump();
    std::string saved = t.config.read("quor6.cfg");
    ASSERT_EQ(saved.size(), kSettingsSize);
    test::expect_only_changed(saved, record_file(r), c.offset, c.bytes);
  }
}

// Random records: the settings screen, the box editor and the help page keep their frames.
TEST(SettingsSaved, OddRecordsKeepEveryFrameWhole) {
  for (unsigned seed : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE(seed);
    SettingsRecord r;
    std::mt19937 gen(seed);
    for (size_t i = 0; i < kSettingsSize; ++i) r.bytes()[i] = static_cast<uint8_t>(gen());
    r.show_title = 0;
    r.pointer_char = 0x0D;
    r.output_device = 2;
    r.device_name[1] = 40;
    test::ProgramOnHeadless t;
    t.config.write("quor6.cfg", record_file(r));
    press(t.m, {'s', 's', 'e'});
    EXPECT_THROW(run_program(t.p), ScriptEnd);
    const HeadlessMachine& m = t.m;
    for (int row = 8; row <= 17; ++row) EXPECT_EQ(m.char_at(row, 72), 0xBA) << m.dump();
    EXPECT_EQ(m.char_at(18, 1), 0xC8);
    EXPECT_EQ(m.char_at(17, 50), 0xBC);  // the box editor over it
    for (int row = 13; row <= 16; ++row) EXPECT_EQ(m.char_at(row, 50), 0xBA) << m.dump();
  }
}

// A device name typed on the settings screen that cannot take a job: the console, or a
// file under something that is not a directory. The job gets the red notice and
// nothing is written anywhere.
TEST(SettingsSaved, TypedDevicesThatCannotPrint) {
  for (const char* name : {"CON", "con:", "\\PLAIN\\OUT.PRN"}) {
    SCOPED_TRACE(name);
    test::ProgramOnHeadless t;
    t.disk.write("plain", "x");
    t.m.key(kAltS);
    t.m.type(std::string(name) + "\r");
    t.m.keys({'t', 't', key::esc});
    default_settings(t.p, t.p.setup);
    ASSERT_EQ(t.p.settings.output_device, 2);
    t.p.con.cur_row = 6;
    t.p.con.cur_col = 14;
    EXPECT_THROW(print_path(t.p, false), ScriptEnd);  // the notice waits for a key
    EXPECT_EQ(t.m.text(2, 2, 31), " Printer not ready. Press a key") << t.m.dump();
    EXPECT_EQ(t.disk.read("plain"), "x");
  }
}

// The browser's keys that open the summaries and the info window, and the way back.
TEST(SettingsSaved, BrowserKeysReachTheSummariesAndTheInfoWindow) {
  struct {
    uint16_t key;
    int row, col;
    std::string shown;
  } cases[] = {
      {key::alt_a, 10, 14, "ALT-KEYS"},  {key::ctrl_a, 10, 14, "CTRL-KEYS"},
      {key::f10, 10, 14, "MOUSE-KEYS"},  {key::f9, 8, 9, "I N F O"},
      {key::f1, 6, 60, "[H]elp screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    test::ProgramOnHeadless t;
    t.disk.write("notes.txt", "hello\r\n");
    SettingsRecord r = quiet_record();
    t.config.write("quor6.cfg", record_file(r));
    press(t.m, {c.key});
    EXPECT_THROW(run_program(t.p), ScriptEnd);
    EXPECT_EQ(t.m.text(c.row, c.col, static_cast<int>(c.shown.size())), c.shown) << t.m.dump();
    // A key closes it and the list is there again, the program still running.
    test::ProgramOnHeadless u;
    u.disk.write("notes.txt", "hello\r\n");
    u.config.write("quor6.cfg", record_file(r));
    press(u.m, {c.key, key::esc});
    EXPECT_THROW(run_program(u.p), ScriptEnd);
    EXPECT_NE(u.m.text(c.row, c.col, static_cast<int>(c.shown.size())), c.shown);
    EXPECT_EQ(u.m.text(5, 1, 9), "NOTES.TXT") << u.m.dump();
  }
}

// The menu bar as one row of pull-downs: Set's neighbours are Dir and Help.
TEST(SettingsSaved, SidewaysFromSetAndHelp) {
  struct {
    std::vector<uint16_t> keys;
    int row, col;
    std::string shown;
  } cases[] = {
      {{'s', key::left}, 6, 48, "[D] change Dir"},
      {{'s', key::left, key::right}, 6, 55, "[S]ettings"},
      {{'s', key::right}, 6, 60, "[H]elp screen"},
      {{'h', key::left}, 6, 55, "[S]ettings"},
      {{'h', key::right}, 5, 57, "  Quit Quorvanix?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    test::ProgramOnHeadless t;
    t.disk.write("notes.txt", "hello\r\n");
    SettingsRecord r = quiet_record();
    t.config.write("quor6.cfg", record_file(r));
    for (uint16_t k : c.keys) press(t.m, {k});
    EXPECT_THROW(run_program(t.p), ScriptEnd);
    EXPECT_EQ(t.m.text(c.row, c.col, static_cast<int>(c.shown.size())), c.shown) << t.m.dump();
  }
}

}  // namespace
}  // namespace qv
