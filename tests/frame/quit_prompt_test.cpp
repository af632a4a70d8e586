// The quit prompt: its answers by key and mouse, the sideways steps, the screen it leaves.
#include "frame/quit_prompt.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "console/input.h"
#include "console/screen.h"
#include "frame_test_util.h"

namespace qv {
namespace {

using test::text_at;

// The cursor waits at row 7, column 14 in colour 0x5A, values distinct enough to tell a restored
// state from a reset one. menu_attr is set here because the tests call quit_prompt directly and it
// draws its unselected rows in that colour.
struct QuitPrompt : ::testing::Test {
  QuitPrompt() {
    t.p.con.menu_attr = t.p.settings.mark_attr;
    t.p.con.cur_row = 7;
    t.p.con.cur_col = 14;
    t.p.con.cur_attr = 0x5A;
  }
  test::ProgramOnHeadless t;
};

TEST_F(QuitPrompt, DrawsUnderTheQuitField) {
  // With no input scripted the prompt draws and then throws at its wait, so the box is still on
  // screen for the checks below.
  EXPECT_THROW(quit_prompt(t.p), ScriptEnd);  // waiting for an answer
  const HeadlessMachine& m = t.m;
  EXPECT_TRUE(text_at(m, 5, 57, "  Quit Quorvanix?"));
  EXPECT_TRUE(text_at(m, 7, 57, "       [Y]es"));
  EXPECT_TRUE(text_at(m, 9, 57, "       [N]o"));
  EXPECT_EQ(m.attr_at(5, 58), t.p.con.menu_attr);
  EXPECT_EQ(m.attr_at(7, 57), t.p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(7, 78), t.p.settings.highlite_attr);
  for (int col : {56, 79}) EXPECT_EQ(m.attr_at(7, col), t.p.settings.normal_attr) << "the frame";
  EXPECT_EQ(m.attr_at(9, 57), t.p.con.menu_attr);
  // The top edge opens under the menu bar's Quit field.
  EXPECT_EQ(m.char_at(4, 56), 0xC9);
  EXPECT_EQ(m.char_at(4, 67), 0xCD);
  // The corner at column 68 and the right edge at 79 leave ten blanks, 69 to 78, as the opening.
  EXPECT_TRUE(text_at(m, 4, 68, "\xBC          \xBA"));
  EXPECT_EQ(m.char_at(11, 79), 0xBC);
}

TEST_F(QuitPrompt, AnswersAndSidewaysSteps) {
  using Script = std::function<void(HeadlessMachine&)>;
  auto keys = [](std::vector<uint16_t> k) {
    // The list is captured by copy because the script runs after this helper has returned.
    return Script([k](HeadlessMachine& m) {
      for (uint16_t w : k) m.key(w);
    });
  };
  auto click = [](int col, int row, int button = 0) {
    return Script([=](HeadlessMachine& m) { m.click(col, row, button); });
  };
  // N answers no, but Enter or a left click on the No row gives cancel, as Esc does. The right
  // button gives no even on row 8, where a left click cancels.
  struct {
    const char* what;
    Script script;
    QuitAnswer answer;
    uint8_t towards;  // 0: closed in place
  } cases[] = {
      {"Y", keys({'y'}), QuitAnswer::yes, 0},
      {"N", keys({'N'}), QuitAnswer::no, 0},
      {"Esc", keys({key::esc}), QuitAnswer::cancel, 0},
      {"Enter on Yes", keys({key::enter}), QuitAnswer::yes, 0},
      {"Down, Enter on No", keys({key::down, key::enter}), QuitAnswer::cancel, 0},
      {"Up twice, Enter", keys({key::up, key::up, key::enter}), QuitAnswer::yes, 0},
      {"Right opens View", keys({key::right}), QuitAnswer::sideways, 1},
      {"Left opens Help", keys({key::left}), QuitAnswer::sideways, 8},
      {"other keys ignored", keys({'x', key::f1, key::home, 'n'}), QuitAnswer::no, 0},
      {"click on Yes", click(60, 7), QuitAnswer::yes, 0},
      {"click on row 8", click(60, 8), QuitAnswer::cancel, 0},
      {"click on No", click(60, 9), QuitAnswer::cancel, 0},
      {"right button", click(60, 8, 1), QuitAnswer::no, 0},
      {"click on the left frame", click(56, 8), QuitAnswer::sideways, 8},
      {"click on the right frame", click(79, 7), QuitAnswer::sideways, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ProgramOnHeadless u;
    u.p.con.menu_attr = u.p.settings.mark_attr;
    c.script(u.m);
    // Taken after scripting and before the prompt draws; comparing characters and attributes alike
    // shows that every covered cell is put back.
    std::vector<uint8_t> before(u.m.video(), u.m.video() + kVideoBytes);
    MenuExit<QuitAnswer> e = quit_prompt(u.p);
    EXPECT_EQ(e.choice, c.answer) << c.what;
    EXPECT_EQ(e.towards, c.towards) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(u.m.video(), u.m.video() + kVideoBytes), before) << c.what;
  }
}

TEST_F(QuitPrompt, GivesBackCursorColourAndTheBrowserRange) {
  t.m.key('n');
  quit_prompt(t.p);
  EXPECT_EQ(t.p.con.cur_row, 7);
  EXPECT_EQ(t.p.con.cur_col, 14);
  EXPECT_EQ(t.p.con.cur_attr, 0x5A);
  // At 8 mouse units a cell, 8 is column 1 and 192 is row 24.
  EXPECT_EQ(t.p.mouse.range_x_min, 8);
  EXPECT_EQ(t.p.mouse.range_y_max, 192);
}

TEST_F(QuitPrompt, MiddleButtonIsNoAnswer) {
  t.m.mouse_move(60, 7);
  // Pressed over the Yes row; counted as a right click it would give no, so the yes must come from
  // the key.
  t.m.mouse_button(2, true);
  t.m.mouse_button(2, false);
  t.m.key('y');
  EXPECT_EQ(quit_prompt(t.p).choice, QuitAnswer::yes);
}

}  // namespace
}  // namespace qv
