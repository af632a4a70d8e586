// Whole runs through the colour and mouse screens: each setting lands at its offset of
// the saved record after the quit prompt, the restart shows the new colours, and a
// monochrome terminal keeps its own configuration file.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "console/input.h"
#include "console/settings_record.h"
#include "frame/program_run.h"
#include "frame_test_util.h"

namespace qv {
namespace {

using test::press;
using test::quiet_record;
using test::record_file;

TEST(ColourMouseSaved, EachSettingLandsAtItsOffset) {
  using M = HeadlessMachine;
  struct {
    const char* what;
    std::function<void(M&)> script;  // from the browser back to the browser
    size_t offset;
    std::string bytes;
  } cases[] = {
      {"Alt-C, MARK",
       [](M& m) {
         press(m, {key::alt_c, 'm', key::down, key::down, key::right, key::enter, key::esc});
       },
       2, "\x21"},
      {"C on the settings screen, TODAY",
       [](M& m) {
         press(m, {'s', 's', 'c', 't', key::enter, key::esc, key::esc});
       },
       4, std::string(1, '\0')},
      {"Ctrl-S",
       [](M& m) {
         press(m, {key::ctrl_s, '4', '5', key::enter});
       },
       192, "\x2D"},
      {"Ctrl-B", [](M& m) { press(m, {key::ctrl_b}); }, 190, "\x01"},
      {"Ctrl-B twice",
       [](M& m) {
         press(m, {key::ctrl_b, key::ctrl_b});
       },
       190, std::string(1, '\0')},
      {"U on the settings screen",
       [](M& m) {
         press(m, {'s', 's', 'u', 'x'});  // the pointer screen waits for the clicks
         m.click(63, 5);
         m.click(4, 9);
         m.click(51, 2);
         press(m, {key::esc, key::esc});  // the settings screen, the Set pull-down
       },
       316, "\x43\x12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ProgramOnHeadless t;
    t.disk.write("notes.txt", "hello\r\n");
    SettingsRecord r = quiet_record();
    t.config.write("quor6.cfg", record_file(r));
    c.script(t.m);
    press(t.m, {key::esc, 'y'});
    EXPECT_NO_THROW(run_program(t.p)) << t.m.dump();
    std::string saved = t.config.read("quor6.cfg");
    ASSERT_EQ(saved.size(), kSettingsSize);
    test::expect_only_changed(saved, record_file(r), c.offset, c.bytes);
  }
}

// The colour setup restarts the main loop: the menu bar and the next pull-down are drawn
// in the new MARK colour.
TEST(ColourMouseSaved, RestartShowsTheNewMarkColour) {
  test::ProgramOnHeadless t;
  t.disk.write("notes.txt", "hello\r\n");
  t.config.write("quor6.cfg", record_file(quiet_record()));
  press(t.m, {key::alt_c, 'm', key::down, key::down, key::right, key::enter, key::esc, 's'});
  EXPECT_THROW(run_program(t.p), ScriptEnd);
  EXPECT_EQ(t.p.settings.mark_attr, 0x21);
  EXPECT_EQ(t.p.con.menu_attr, 0x21);
  EXPECT_EQ(t.m.text(6, 55, 10), "[S]ettings") << t.m.dump();
  EXPECT_EQ(t.m.attr_at(5, 51), 0x21);  // the pull-down's frame
  EXPECT_EQ(t.m.attr_at(8, 60), 0x21);  // and its background
}

// On a monochrome terminal colours go to the monochrome file; the colour file is never
// written.
TEST(ColourMouseSaved, MonochromeKeepsItsOwnFile) {
  test::ProgramOnHeadless t(test::on_display(DisplayKind::mda));
  t.disk.write("notes.txt", "hello\r\n");
  std::string colour_file = record_file(quiet_record());
  t.config.write("quor6.cfg", colour_file);
  t.config.write("quor6m.cfg", colour_file);
  press(t.m, {key::alt_c, key::down, key::enter, key::esc, key::esc, 'y'});
  EXPECT_NO_THROW(run_program(t.p)) << t.m.dump();
  EXPECT_EQ(t.config.read("quor6.cfg"), colour_file);
  std::string mono = t.config.read("quor6m.cfg");
  ASSERT_EQ(mono.size(), kSettingsSize);
  EXPECT_EQ(mono[0], '\x10');
}

// Random records with the odd bytes these screens draw from (colours with the blink bit,
// a pointer character that is a markup byte, a scroll speed of 255): each screen keeps
// its frame and texts in their cells.
TEST(ColourMouseSaved, OddRecordsDrawInsideTheFrames) {
  struct {
    const char* what;
    std::vector<uint16_t> keys;
    std::function<void(const HeadlessMachine&)> check;
  } screens[] = {
      {"scroll speed",
       {key::ctrl_s},
       [](const HeadlessMachine& m) {
         EXPECT_EQ(m.text(14, 25, 11), "Set at: 255");
         for (int row = 11; row <= 14; ++row) EXPECT_EQ(m.char_at(row, 60), 0xBA);
         EXPECT_EQ(m.char_at(15, 60), 0xBC);
       }},
      {"colour setup",
       {key::alt_c},
       [](const HeadlessMachine& m) {
         EXPECT_EQ(m.text(7, 1, 17), "in NORMAL   text.");
         EXPECT_EQ(m.text(22, 60, 8), "CURSOR  ");
         EXPECT_EQ(m.char_at(16, 75), '*');
       }},
      {"pointer screen",
       {'s', 's', 'u'},
       [](const HeadlessMachine& m) {
         EXPECT_EQ(m.char_at(6, 20), 0x0D);
         EXPECT_EQ(m.text(6, 2, 15), "MOUSE POINTER >");
         EXPECT_EQ(m.char_at(6, 21), 0xBA);
         EXPECT_EQ(m.text(2, 49, 6),
                   "\xBA"
                   "EXIT\xBA");
         EXPECT_EQ(m.char_at(23, 30), 0xFF);
       }},
  };
  for (unsigned seed : {21u, 22u, 23u}) {
    SettingsRecord r;
    std::mt19937 gen(seed);
    for (size_t i = 0; i < kSettingsSize; ++i) r.bytes()[i] = static_cast<uint8_t>(gen());
    r.show_title = 0;
    r.normal_attr = 0x8F;
    r.cursor_attr = 0xC0;
    r.pointer_char = 0x0D;
    r.mouse_scroll_speed = 255;
    r.output_device = 2;
    r.device_name[1] = 40;
    for (const auto& c : screens) {
      SCOPED_TRACE(std::to_string(seed) + " " + c.what);
      test::ProgramOnHeadless t;
      t.config.write("quor6.cfg", record_file(r));
      for (uint16_t k : c.keys) press(t.m, {k});
      EXPECT_THROW(run_program(t.p), ScriptEnd);
      c.check(t.m);
      if (::testing::Test::HasFailure()) {
        ADD_FAILURE() << t.m.dump();
        return;
      }
    }
  }
}

}  // namespace
}  // namespace qv
