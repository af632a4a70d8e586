// The exit sequence: the record saved, the screen left, and the data-path error screen
// when the file cannot be written.
#include <gtest/gtest.h>

#include "console/input.h"
#include "frame/exit_sequence.h"
#include "frame_test_util.h"

namespace qv {
namespace {

using test::text_at;

struct Exit : ::testing::Test {
  Exit() {
    t.p.session.start_directory = "\\";
    t.p.session.config_path = t.config.at("quor6.cfg");
    t.m.blink = false;
  }
  test::ProgramOnHeadless t;
};

TEST_F(Exit, SavesTheRecordAndPutsTheMachineBack) {
  t.p.settings.print_mode = 3;
  t.p.settings.copy_in_progress = 1;
  t.p.con.saved_keyboard_flags = 0x0020;
  t.m.set_keyboard_flags(0);
  exit_sequence(t.p);
  std::string file = t.config.read("quor6.cfg");
  ASSERT_EQ(file.size(), kSettingsSize);
  EXPECT_EQ(file[6], 3);
  EXPECT_EQ(file[315], 0);
  EXPECT_TRUE(t.m.tones.empty());
  EXPECT_TRUE(t.m.blink);
  EXPECT_EQ(t.m.cursor_start, 6);
  EXPECT_EQ(t.m.cursor_end, 7);
  EXPECT_EQ(t.m.cursor_row, 3);
  EXPECT_EQ(t.m.cursor_col, 7);
  EXPECT_EQ(t.m.keyboard_flags(), 0x0020);
  EXPECT_FALSE(t.m.mouse().visible());
}

TEST_F(Exit, ClearOnExitHomesTheCursor) {
  t.p.settings.clear_on_exit = 1;
  exit_sequence(t.p);
  EXPECT_EQ(t.m.cursor_row, 0);
  EXPECT_EQ(t.m.cursor_col, 0);
  EXPECT_EQ(t.m.char_at(3, 7), ' ');
  EXPECT_EQ(t.m.attr_at(12, 40), 0x07);
}

TEST_F(Exit, AFileThatCannotBeWrittenShowsTheDataPathScreen) {
  // A regular file where the directory should be: neither it nor the file can be made.
  t.config.write("blocker", "x");
  t.p.session.config_path = t.config.at("blocker/quor6.cfg");
  EXPECT_THROW(exit_sequence(t.p), ScriptEnd);  // the screen waits for a key
  const HeadlessMachine& m = t.m;
  EXPECT_EQ(m.tones, test::kLowChime);
  EXPECT_TRUE(text_at(m, 8, 9, "Your SET VOVIDADE=  statement is not set up correctly!"));
  EXPECT_TRUE(text_at(m, 9, 9, "Please read Q64.DOC file or the READ.ME file included,"));
  EXPECT_TRUE(text_at(m, 10, 9, "for easy instructions."));
  EXPECT_TRUE(text_at(m, 11, 9, "Else your disk may be write-protected!"));
  EXPECT_TRUE(text_at(m, 13, 9, "Quorvanix could not find the following path."));
  EXPECT_TRUE(text_at(m, 14, 9, t.p.session.config_path));
  EXPECT_TRUE(text_at(m, 17, 9, "Press a key."));
  EXPECT_EQ(m.attr_at(8, 9), t.p.settings.normal_attr);
  EXPECT_EQ(m.char_at(7, 7), 0xC9);
  EXPECT_EQ(m.attr_at(7, 7), t.p.settings.highlite_attr);
  EXPECT_EQ(m.char_at(18, 73), 0xBC);
  EXPECT_FALSE(t.config.exists("blocker/quor6.cfg"));
}

// Control characters of the path show as their glyphs: Esc is the arrow 1Bh, a tab 09h.
TEST_F(Exit, TheDataPathScreenShowsControlCharactersAsTheirGlyphs) {
  t.config.write("a\x1b" "b\tc", "x");
  t.p.session.config_path = t.config.at("a\x1b" "b\tc/quor6.cfg");
  EXPECT_THROW(exit_sequence(t.p), ScriptEnd);
  const size_t at = t.p.session.config_path.find('\x1b');
  ASSERT_LT(at, 64u) << "the path is cut before its Esc";
  EXPECT_EQ(t.m.char_at(14, 9 + static_cast<int>(at)), 0x1B);
  EXPECT_EQ(t.m.char_at(14, 11 + static_cast<int>(at)), 0x09);
  EXPECT_TRUE(text_at(t.m, 14, 9, t.p.session.config_path));
}

TEST_F(Exit, TheProgramStillEndsAfterTheDataPathScreen) {
  t.config.write("blocker", "x");
  t.p.session.config_path = t.config.at("blocker/quor6.cfg");
  test::key_while_waiting(t.m, key::enter);
  exit_sequence(t.p);
  EXPECT_TRUE(t.m.script_empty());
  EXPECT_TRUE(t.m.blink);
  EXPECT_EQ(t.m.cursor_start, 6);
  // The error window is gone again.
  EXPECT_FALSE(text_at(t.m, 8, 9, "Your SET"));
}

TEST_F(Exit, ALongPathShowsItsTailInsideTheFrame) {
  std::string deep = "blocker/" + std::string(90, 'a') + "/quor6.cfg";
  t.config.write("blocker", "x");
  t.p.session.config_path = t.config.at(deep);
  EXPECT_THROW(exit_sequence(t.p), ScriptEnd);
  std::string shown = t.m.text(14, 9, 64);
  EXPECT_EQ(shown.substr(0, 3), "...");
  EXPECT_EQ(shown.substr(shown.size() - 10), "/quor6.cfg");
  EXPECT_EQ(t.m.char_at(14, 73), 0xBA);  // the frame stays whole
}

// The host path is UTF-8: each character shows as its own glyph, and the tail of a long
// path is cut by characters, never inside one.
TEST_F(Exit, APathWithAccentsShowsItsLetters) {
  t.config.write("blocker", "x");
  t.p.session.config_path = t.config.at("blocker/jos\xC3\xA9/quor6.cfg");
  EXPECT_THROW(exit_sequence(t.p), ScriptEnd);
  std::string want = t.config.at("blocker/jos\x82/quor6.cfg");  // 82h: e acute
  ASSERT_LE(want.size(), 64u);
  EXPECT_EQ(t.m.text(14, 9, static_cast<int>(want.size()) + 1), want + " ");

  test::ProgramOnHeadless u;
  u.p.session.start_directory = "\\";
  u.config.write("blocker", "x");
  std::string deep = "blocker/" + std::string(40, 'a');
  for (int i = 0; i < 60; ++i) deep += "\xC3\xA9";
  u.p.session.config_path = u.config.at(deep + "/quor6.cfg");
  EXPECT_THROW(exit_sequence(u.p), ScriptEnd);
  EXPECT_EQ(u.m.text(14, 9, 64), "..." + std::string(51, '\x82') + "/quor6.cfg");
  EXPECT_EQ(u.m.char_at(14, 73), 0xBA);
}

}  // namespace
}  // namespace qv
