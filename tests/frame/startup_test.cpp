// Start-up: the configuration file or the defaults, the colour set, and the title screen.
#include "frame/startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/input.h"
#include "frame/exit_sequence.h"
#include "frame/title_screen.h"
#include "print/print_engine.h"
#include "frame_test_util.h"

namespace qv {
namespace {

using test::kLowChime;
using test::ProgramOnHeadless;
using test::text_at;

struct Colours {
  uint8_t normal, highlite, mark, cursor, today;
  bool operator==(const Colours&) const = default;
};

Colours colours_of(const Program& p) {
  const SettingsRecord& s = p.settings;
  return {s.normal_attr, s.highlite_attr, s.mark_attr, s.cursor_attr, s.today_attr};
}

std::string with_show_title(uint8_t value) {
  SettingsRecord r = default_record();
  r.show_title = value;
  return std::string(reinterpret_cast<const char*>(r.bytes()), kSettingsSize);
}

TEST(StartUp, NoConfigurationFileChimesAndPicksColoursByDisplay) {
  struct {
    DisplayKind kind;
    Colours want;
    const char* file;
  } cases[] = {
      {DisplayKind::vga, {0x70, 0xB1, 0xE4, 0x0A, 0x7E}, "quor6.cfg"},
      {DisplayKind::cga, {0x07, 0x31, 0x1F, 0x6E, 0x09}, "quor6.cfg"},
      {DisplayKind::mda, {0x07, 0x31, 0x1F, 0x6E, 0x09}, "quor6m.cfg"},
  };
  for (const auto& c : cases) {
    ProgramOnHeadless t(test::on_display(c.kind));
    test::key_while_waiting(t.m, key::enter);  // past the title screen
    start_up(t.p);
    EXPECT_EQ(colours_of(t.p), c.want);
    ASSERT_GE(t.m.tones.size(), 2u);
    EXPECT_EQ(std::vector<uint16_t>(t.m.tones.begin(), t.m.tones.begin() + 2), kLowChime);
    EXPECT_EQ(t.p.session.config_path, t.config.at(c.file));
  }
}

TEST(StartUp, AnEmptyConfigurationFileOpensWithoutAChime) {
  ProgramOnHeadless t;
  t.config.write("quor6.cfg", "");
  test::key_while_waiting(t.m, key::enter);
  start_up(t.p);
  EXPECT_TRUE(t.m.tones.empty());
  EXPECT_EQ(t.p.settings.normal_attr, 0x07);  // the defaults, not the bright set
}

TEST(StartUp, MonochromeReadsItsOwnFile) {
  ProgramOnHeadless t(test::on_display(DisplayKind::mda));
  t.config.write("quor6.cfg", with_show_title(1));
  t.config.write("quor6m.cfg", with_show_title(0));
  start_up(t.p);  // no key scripted: it would stop at a waiting title screen
  EXPECT_EQ(t.p.settings.show_title, 0);
  EXPECT_TRUE(t.m.tones.empty());
  t.p.settings.print_mode = 2;
  exit_sequence(t.p);
  EXPECT_EQ(t.config.read("quor6m.cfg")[6], 2);
  EXPECT_EQ(t.config.read("quor6.cfg"), with_show_title(1));  // the colour file is left alone
}

TEST(StartUp, RemembersTheStartDirectoryAndPlacesThePointer) {
  ProgramOnHeadless t;
  t.disk.make_dir("work");
  t.config.write("quor6.cfg", with_show_title(0));
  ASSERT_EQ(t.p.dos().change_directory("\\WORK"), 0);
  start_up(t.p);
  EXPECT_EQ(t.p.session.start_drive, 2);
  EXPECT_EQ(t.p.session.start_directory, "\\WORK");
  uint16_t x, y, b;
  t.m.mouse().position(x, y, b);
  EXPECT_EQ(x, 13 * 8);
  EXPECT_EQ(y, 5 * 8);
  EXPECT_TRUE(t.m.mouse().visible());
  EXPECT_EQ(t.m.cursor_start & 0x20, 0x20);  // hardware cursor hidden
}

// Start-up names the destination without opening any: the print menu and the job open
// theirs, and opening a printer may load the print system and ask its server.
TEST(StartUp, NamesTheDestinationWithoutOpeningOne) {
  test::TempDir disk, config;
  HostDosConfig c;
  c.drives = {{2, disk.path()}};
  c.start_directory = disk.path();
  for (const char* port : {"LPT1", "LPT2", "PRN"}) c.devices.targets[port] = "file:" + disk.at("out.prn");
  HeadlessMachine m(c);
  m.set_env("VOVIDADE", config.path());
  config.write("quor6.cfg", with_show_title(0));
  auto p = std::make_unique<Program>(m);
  start_up(*p);
  EXPECT_EQ(p->job.output_handle, 0);
  EXPECT_EQ(p->settings.current_device, p->settings.output_device);
  // The print menu's way still opens and closes the destination.
  for (int i = 0; i < 3; ++i) select_output_device(*p);
  EXPECT_NE(p->job.output_handle, 0);
}

struct TitleScreen : ::testing::Test {
  ProgramOnHeadless t;
};

TEST_F(TitleScreen, DrawsTheNameTheVersionAndThePrompt) {
  t.p.settings.show_title = 2;  // shows without waiting
  show_title_screen(t.p);
  const HeadlessMachine& m = t.m;
  // The background pattern on a colour display.
  EXPECT_EQ(m.char_at(0, 0), 0xB1);
  EXPECT_EQ(m.char_at(0, 1), 0xB2);
  EXPECT_EQ(m.char_at(0, 2), 0xDB);
  EXPECT_EQ(m.char_at(24, 79), 0xB2);  // cell 1999
  // The art window's frame, and blocks only on the two lines of letters.
  EXPECT_EQ(m.char_at(2, 3), 0xC9);
  EXPECT_EQ(m.char_at(19, 50), 0xBC);
  auto blocks_on = [&](int row) {
    int n = 0;
    for (int c = 4; c < 50; ++c) n += m.char_at(row, c) == 0xDB;
    return n;
  };
  for (int row : {4, 8, 12, 16}) EXPECT_GT(blocks_on(row), 10) << row;
  for (int row : {3, 10, 11}) EXPECT_EQ(blocks_on(row), 0) << row;
  for (int row = 4; row <= 17; ++row) {
    for (int c = 4; c < 50; ++c) {
      uint8_t ch = m.char_at(row, c);
      bool art = ch == ' ' || ch == 0xDB || ch == 0xBF || ch == 0xB3 || ch == 0xC0 || ch == 0xC4 ||
                 ch == 0xD9 || ch == 0xDA;
      EXPECT_TRUE(art) << "row " << row << " col " << c << " has " << int(ch);
      EXPECT_EQ(m.attr_at(row, c), t.p.settings.highlite_attr);
    }
  }
  EXPECT_TRUE(text_at(m, 18, 6, "\xB0\xB1\xB2\xDB Version 6.60 \xDB\xB2\xB1\xB0"));
  EXPECT_TRUE(text_at(m, 18, 42, "(tm)"));
  EXPECT_TRUE(text_at(m, 1, 59, "V6.6 "));
  EXPECT_EQ(m.attr_at(1, 59), t.p.settings.normal_attr);
  EXPECT_EQ(m.char_at(0, 57), 0xC9);
  EXPECT_TRUE(text_at(m, 22, 55, " Press a key "));
  EXPECT_EQ(m.attr_at(22, 55), t.p.settings.cursor_attr);
  EXPECT_EQ(t.p.con.transparent_spaces, 0);
}

TEST_F(TitleScreen, MonochromeHasNoPattern) {
  ProgramOnHeadless mono(test::on_display(DisplayKind::mda));
  mono.p.con.video_segment = 0xB000;
  mono.p.settings.show_title = 2;
  show_title_screen(mono.p);
  EXPECT_EQ(mono.m.char_at(0, 0), ' ');
  EXPECT_EQ(mono.m.char_at(24, 0), ' ');
}

TEST_F(TitleScreen, WaitsForAKeyOnlyWhenAsked) {
  t.p.settings.show_title = 1;
  EXPECT_THROW(show_title_screen(t.p), ScriptEnd);  // it waits

  // Keys typed before the screen are thrown away; the key that comes while it waits
  // (behind a mouse move here) ends the wait.
  t.m.keys({'a', 'b'});
  t.m.mouse_move(40, 12);
  t.m.key('c');
  t.p.settings.show_title = 1;
  show_title_screen(t.p);
  EXPECT_TRUE(t.m.script_empty());

  t.m.key('d');
  t.p.settings.show_title = 5;
  show_title_screen(t.p);
  EXPECT_FALSE(t.m.script_empty());  // no wait: the key stays
}

TEST_F(TitleScreen, AButtonPressedDuringStartLetsItPass) {
  t.m.mouse().host_button(0, true);
  t.m.mouse().host_button(0, false);
  t.p.settings.show_title = 1;
  EXPECT_NO_THROW(show_title_screen(t.p));  // no key is scripted, yet it returns
}

}  // namespace
}  // namespace qv
