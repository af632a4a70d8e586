// The print options screen, its margins dialog and the field rules.
#include "setup/print_options.h"

#include "console/screen.h"
#include "setup/setup_screens.h"
#include "setup_fixture.h"

namespace qv {
namespace {

// Drives the print options screen with scripted keys and clicks, then checks the settings it
// changed and the cells it drew. The tests queue input on m first and call screen() afterwards. It
// returns true when print_options ended by itself and false when the script ran out with the
// screen still up, so tests that read the screen's own cells expect false. Settings in p outlive a
// run, and a later screen() call opens the screen anew on them.
struct OptionsTest : SetupTest {
  bool screen() {
    return run([&] { print_options(p); });
  }
};

TEST_F(OptionsTest, DrawsItsLinesSwitchesAndNumbers) {
  p.settings.compress_left_margin = 0;
  p.settings.compress_right_margin = 132;
  p.settings.left_margin = 12;
  p.settings.right_margin = 0;
  p.settings.lf_strip = 1;
  EXPECT_FALSE(screen());
  const SettingsRecord& s = p.settings;
  EXPECT_EQ(m.char_at(7, 14), 0xC9);
  EXPECT_EQ(m.attr_at(7, 14), s.mark_attr);
  EXPECT_EQ(m.char_at(24, 52), 0xBC);
  EXPECT_EQ(m.char_at(9, 15), 0xBA);
  EXPECT_EQ(m.attr_at(9, 15), s.highlite_attr);
  EXPECT_EQ(text(8, 25, 14), " [R]eset  (\xFE) ");
  EXPECT_EQ(m.attr_at(8, 36), s.mark_attr);
  EXPECT_EQ(text(10, 17, 29), "[C]ompress Marg.L:    R:  132");
  EXPECT_EQ(text(12, 17, 29), "[M]argins       L: 12 R:     ");
  EXPECT_EQ(text(12, 41, 5), "     ");  // 0: none, shown as blanks
  EXPECT_EQ(text(14, 17, 30), "[P]age     length: 66 Skip:  8");
  EXPECT_EQ(m.attr_at(14, 36), s.normal_attr);
  EXPECT_EQ(m.attr_at(14, 17), s.highlite_attr);
  EXPECT_EQ(text(16, 17, 29), "[S]mart mode             ON  ");
  EXPECT_EQ(text(18, 41, 5), " ON  ");
  EXPECT_EQ(text(20, 17, 29), "[T]rim leading spaces    OFF ");
  EXPECT_EQ(text(22, 17, 20), "[D]elete left margin");
  EXPECT_EQ(m.attr_at(22, 42), s.normal_attr);
}

TEST_F(OptionsTest, ShowsEveryKeyItsMapDescribes) {
  EXPECT_FALSE(screen());
  // The rows searched lie inside the frame, whose corners are on rows 7 and 24. The count catches
  // a key that lost its description, which the search alone would pass over.
  EXPECT_EQ(expect_described_keys_shown(print_options_key_map(), 8, 23), 8);
}

TEST_F(OptionsTest, MarginRules) {
  struct Case {
    const char* name;
    uint16_t left, right;
    std::vector<uint16_t> script;  // keys after M
    std::string typed;
    uint16_t want_left, want_right;
    bool low_chime;
  };
  // A nonzero right margin must be at least left + 20: after 10, an entry of 25 becomes 30, while
  // 30 itself stands and 0 is exempt. The rule also holds for a kept value: left 70 lifts an
  // untouched right of 80 to 90. An empty left keeps its value, but an empty right is asked again.
  const Case cases[] = {
      {"right raised to left + 20", 0, 80, {}, "10\r25\r", 10, 30, false},
      {"right of exactly left + 20", 0, 80, {}, "10\r30\r", 10, 30, false},
      {"right 0 stays 0", 0, 80, {}, "50\r0\r", 50, 0, false},
      {"right capped", 0, 80, {}, "\r40000\r", 0, 32768, false},
      {"empty right asks again", 5, 80, {}, "\r\r\r70\r", 5, 70, false},
      {"esc at left keeps it", 7, 80, {key::esc}, "90\r", 7, 90, false},
      {"esc at right keeps it, rule still holds", 0, 80, {}, "70\r\x1b", 70, 90, false},
      {"not a number", 4, 80, {}, "x\r6a\r", 4, 80, true},
      {"left has no limit but its digits", 0, 80, {}, "999\r1000\r", 999, 1019, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.settings.left_margin = c.left;
    p.settings.right_margin = c.right;
    // The cases share one machine, so tones left from an earlier case would count as this one's
    // chime.
    m.tones.clear();
    m.type("m");
    for (uint16_t k : c.script) m.key(k);
    // Characters go in one at a time so that 1Bh can be sent as the Esc key instead of as typed
    // text.
    for (char ch : c.typed) {
      if (ch == 0x1b) {
        m.key(key::esc);
      } else {
        m.type(std::string(1, ch));
      }
    }
    // Leaves the options screen. If the dialog were still asking, it would take this Esc itself
    // and screen() would return false.
    m.key(key::esc);
    ASSERT_TRUE(screen()) << m.dump();
    EXPECT_EQ(p.settings.left_margin, c.want_left);
    EXPECT_EQ(p.settings.right_margin, c.want_right);
    EXPECT_EQ(!m.tones.empty(), c.low_chime);
  }
}

TEST_F(OptionsTest, MarginsDialogAsksLeftThenRight) {
  p.settings.left_margin = 0;
  p.settings.right_margin = 80;
  m.type("m");
  EXPECT_FALSE(screen());
  EXPECT_EQ(m.char_at(10, 20), 0xC9);
  EXPECT_EQ(m.attr_at(16, 61), p.settings.mark_attr);  // the shadow
  EXPECT_EQ(text(11, 25, 33), "Enter Left  Margin ( 0 for none )");
  EXPECT_EQ(text(14, 25, 11), "Set at:   0");
  EXPECT_EQ(text(15, 25, 14), "[Esc] to leave");
  // The first run stopped inside the dialog, so the new run has to open it again with m. The bare
  // Enter then keeps left at 0 and brings up the right margin's question on row 12, with row 11
  // blanked.
  m.type("m\r");
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(11, 25, 33), std::string(33, ' '));
  EXPECT_EQ(text(12, 25, 33), "Enter Right Margin ( 0 for none )");
  EXPECT_EQ(text(14, 25, 11), "Set at:  80");
  EXPECT_EQ(m.char_at(15, 20), 0xC8);
}

// One right click cancels the question it falls on: the right margin is still asked and
// the screen stays open.
TEST_F(OptionsTest, HeldRightClickCancelsOneQuestion) {
  p.settings.left_margin = 5;
  p.settings.right_margin = 80;
  m.type("m");
  held_right_click(40, 14);
  m.type("55\r");
  EXPECT_FALSE(screen());
  EXPECT_EQ(p.settings.left_margin, 5);
  EXPECT_EQ(p.settings.right_margin, 55);
  EXPECT_EQ(text(12, 17, 29), "[M]argins       L:  5 R:   55");
}

TEST_F(OptionsTest, CompressPairUsesTheSameDialog) {
  m.type("c5\r100\r");
  m.key(key::esc);
  ASSERT_TRUE(screen());
  EXPECT_EQ(p.settings.compress_left_margin, 5);
  EXPECT_EQ(p.settings.compress_right_margin, 100);
  EXPECT_EQ(p.settings.left_margin, 0);
  EXPECT_EQ(p.settings.right_margin, 80);
}

TEST_F(OptionsTest, SwitchesTrimAndDeleteExcludeEachOther) {
  struct Step {
    std::string keys;
    uint8_t smart, lf, trim, del;
  };
  // Each step starts from the switches the one before left. After t turns trim on, d turns delete
  // on and trim off; pressing the letter of a switch that is on turns it off and leaves both off.
  const Step steps[] = {
      {"t", 1, 0, 1, 0}, {"d", 1, 0, 0, 1}, {"T", 1, 0, 1, 0},  {"t", 1, 0, 0, 0},
      {"D", 1, 0, 0, 1}, {"d", 1, 0, 0, 0}, {"sl", 0, 1, 0, 0}, {"SL", 1, 0, 0, 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.keys);
    m.type(s.keys);
    EXPECT_FALSE(screen());
    EXPECT_EQ(p.settings.smart_mode, s.smart);
    EXPECT_EQ(p.settings.lf_strip, s.lf);
    EXPECT_EQ(p.settings.trim_leading, s.trim);
    EXPECT_EQ(p.settings.delete_left_margin, s.del);
    EXPECT_EQ(text(20, 41, 5), s.trim ? " ON  " : " OFF ");
    EXPECT_EQ(text(22, 41, 5), s.del ? " ON  " : " OFF ");
  }
}

TEST_F(OptionsTest, ClicksActOnTheirRowAndResetOnItsSquare) {
  p.settings.smart_mode = 0;
  // Clicks take the column first, while text() and char_at() take the row first. Row 20 turns trim
  // on, then row 22 turns delete on and so trim off again, which is why trim ends at 0.
  m.click(49, 16);  // anywhere on the row
  m.click(20, 20);
  m.click(30, 22);
  EXPECT_FALSE(screen());
  EXPECT_EQ(p.settings.smart_mode, 1);
  EXPECT_EQ(p.settings.trim_leading, 0);
  EXPECT_EQ(p.settings.delete_left_margin, 1);

  p.settings.left_margin = 9;
  p.settings.page_length = 40;
  m.click(35, 8);  // next to the square: nothing
  m.click(30, 9);  // a row without an item
  EXPECT_FALSE(screen());
  EXPECT_EQ(p.settings.left_margin, 9);
  // Column 36 holds the square of the reset item; column 35, clicked above, holds the bracket
  // before it.
  m.click(36, 8);
  EXPECT_FALSE(screen());
  SettingsRecord want = p.settings;
  reset_print_options(want);
  EXPECT_EQ(p.settings.left_margin, 0);
  EXPECT_EQ(p.settings.page_length, 66);
  EXPECT_EQ(p.settings.skip_lines, 8);
  EXPECT_EQ(p.settings.printable_lines, 58);
  EXPECT_EQ(p.settings.delete_left_margin, 0);
  EXPECT_EQ(text(12, 35, 3), "   ");
  EXPECT_EQ(text(14, 35, 3), " 66");

  m.click(40, 12);  // the margins dialog
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(11, 25, 18), "Enter Left  Margin");
}

TEST_F(OptionsTest, ResetWithCompressOnShowsTheCompressMarginsOnTheMenuBar) {
  p.settings.compress_on = 1;
  p.settings.compress_left_margin = 12;
  p.settings.compress_right_margin = 99;
  p.settings.page_length = 70;
  p.settings.skip_lines = 3;
  m.type("r");
  m.key(key::esc);
  ASSERT_TRUE(screen());
  EXPECT_EQ(p.settings.compress_left_margin, 0);
  EXPECT_EQ(p.settings.compress_right_margin, 132);
  EXPECT_EQ(p.settings.printable_lines, 58);
  // With compress on, the menu bar shows the compress pair: the left of 0 as blanks, then 132.
  EXPECT_EQ(text(3, 3, 11), "    R:  132");
  EXPECT_EQ(m.attr_at(3, 13), p.settings.highlite_attr);
}

TEST_F(OptionsTest, PageLengthEntryIsRedrawnWithItsSkip) {
  m.type("p40\r6\r");
  EXPECT_FALSE(screen());
  EXPECT_EQ(p.settings.page_length, 40);
  EXPECT_EQ(p.settings.skip_lines, 6);
  // The printable lines follow from the two entries: 40 - 6 = 34.
  EXPECT_EQ(p.settings.printable_lines, 34);
  EXPECT_EQ(text(14, 35, 3), " 40");
  EXPECT_EQ(text(14, 44, 3), "  6");
}

TEST_F(OptionsTest, PutsBackTheCallersCursorWindowAndMouse) {
  set_window(p, 4, 23, 23, 64);
  p.con.cur_row = 9;
  p.con.cur_col = 31;
  p.con.cur_attr = 0x5A;
  // Mouse ranges count 8 units to a column or row, so this is columns 23 to 64 and rows 5 to 22.
  mouse_set_range(p, 23 * 8, 64 * 8, 5 * 8, 22 * 8);
  m.key(key::esc);
  ASSERT_TRUE(screen());
  EXPECT_EQ(p.con.cur_row, 9);
  EXPECT_EQ(p.con.cur_col, 31);
  EXPECT_EQ(p.con.cur_attr, 0x5A);
  EXPECT_EQ(p.con.win_left, 23);
  EXPECT_EQ(p.con.win_bottom, 23);
  EXPECT_EQ(p.mouse.range_x_min, 23 * 8);
  EXPECT_EQ(p.mouse.range_y_max, 22 * 8);
  uint16_t x = 0, y = 0, buttons = 0;
  m.mouse().position(x, y, buttons);
  EXPECT_EQ(x, 24 * 8);
  EXPECT_EQ(y, 5 * 8);
}

}  // namespace
}  // namespace qv
