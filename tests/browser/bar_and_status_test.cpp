// The menu bar with its margin figures and the status line with its indicators.
#include <cstring>
#include <string>

#include "browser/bar_fields.h"
#include "support/browser_fixture.h"

namespace qv {
namespace {

// Paints the browser and compares screen cells, characters and attributes alike, with what the
// menu bar on rows 2 to 4 and the status line on row 24 must show. Layout tests read fixed columns
// or walk the field tables. Key tests queue key words, let run() consume them and read the cells
// again. Settings changed after paint() reach the screen only through another draw call or a run.
TEST_F(BrowserTest, MenuBarLinesAndHotLetters) {
  paint();
  // Double-line joints of code page 437: on row 2, 0xCC, 0xCE and 0xB9 also have an arm upwards
  // and join the frame above, while 0xCB only goes down. Row 4 closes the bar with corners and
  // upward joints.
  EXPECT_EQ(m.char_at(2, 0), 0xCC);
  EXPECT_EQ(m.char_at(2, 15), 0xCB);
  EXPECT_EQ(m.char_at(2, 38), 0xCE);
  EXPECT_EQ(m.char_at(2, 79), 0xB9);
  EXPECT_EQ(m.char_at(4, 0), 0xC8);
  EXPECT_EQ(m.char_at(4, 38), 0xCA);
  EXPECT_EQ(m.char_at(4, 68), 0xCA);
  EXPECT_EQ(m.char_at(4, 79), 0xBC);
  for (int col : {0, 15, 23, 31, 38, 48, 54, 61, 68, 79}) EXPECT_EQ(m.char_at(3, col), 0xBA) << col;
  const std::pair<int, char> hot[] = {{17, 'V'}, {25, 'P'}, {33, 'F'}, {40, 'X'},
                                      {50, 'D'}, {56, 'S'}, {63, 'H'}, {70, 'Q'}};
  for (auto [col, ch] : hot) {
    EXPECT_EQ(m.char_at(3, col), ch);
    EXPECT_EQ(m.attr_at(3, col), p.settings.highlite_attr);
  }
  EXPECT_EQ(m.attr_at(3, 18), p.settings.normal_attr);
  EXPECT_EQ(m.text(3, 69, 10), " Quit P\xC5  ");
  EXPECT_EQ(m.text(2, 3, 9), ":Margins:");
  EXPECT_EQ(m.attr_at(2, 3), p.settings.today_attr);
}

// Each menu-bar field answers on the columns that show its highlighted letter, and the
// status line's fields hold what they toggle.
TEST_F(BrowserTest, BarFieldsHoldWhatTheyShow) {
  paint();
  int next = 0;  // the bar's fields follow one another up to the frame's right edge
  for (const Field<uint8_t>& f : menu_bar_fields()) {
    EXPECT_EQ(f.first, next) << f.action;
    next = f.last + 1;
    ASSERT_NE(f.label, nullptr) << f.action;  // the bar is drawn from this table
    size_t cells = 0;
    // A kHighlight byte takes no cell: a label of eight bytes with one of them must span seven
    // columns.
    for (const char* c = f.label; *c; ++c) cells += *c != kHighlight;
    EXPECT_EQ(cells, f.last - f.first + 1u) << f.label;
    // This field shows figures and not a hot letter, so it leaves the loop before the highlight
    // count.
    if (f.action == kMarginsField) {
      EXPECT_EQ(m.text(3, f.first + 1, 2), "L:");
      continue;
    }
    int highlighted = 0;
    for (int col = f.first; col <= f.last; ++col) {
      if (m.attr_at(3, col) != p.settings.highlite_attr) continue;
      ++highlighted;
      EXPECT_EQ(m.char_at(3, col), f.action) << col;
    }
    EXPECT_EQ(highlighted, 1) << f.action;
  }
  // The last field ends at column 78; column 79 is the frame's right edge.
  EXPECT_EQ(next, 79);
  const std::pair<StatusAction, const char*> shows[] = {
      {StatusAction::inspect, "INS"},        {StatusAction::print_mode, " Pmode: 0"},
      {StatusAction::header, " Header: OFF "}, {StatusAction::tag_all, " All Tag Tog "},
      {StatusAction::box_mode, "IBM Box Graphics"}};
  for (const Field<StatusAction>& f : status_fields()) {
    if (!f.label) continue;  // drawn as its value changes
    // Every byte counts here, unlike in the bar's labels, where highlight bytes are left out.
    EXPECT_EQ(std::strlen(f.label), f.last - f.first + 1u) << f.label;
  }
  for (auto [action, text] : shows) {
    for (const Field<StatusAction>& f : status_fields()) {
      if (f.action != action) continue;
      std::string cells = m.text(24, f.first, f.last - f.first + 1);
      EXPECT_NE(cells.find(text), std::string::npos) << text << " in \"" << cells << "\"";
    }
  }
}

TEST_F(BrowserTest, MarginFiguresShowTheCompressPairWhileCompressIsOn) {
  p.settings.left_margin = 0;
  p.settings.right_margin = 80;
  paint();
  // A left margin of 0 shows as blanks. The text starts at column 1, so the 8 of 80 is at column
  // 12.
  EXPECT_EQ(m.text(3, 1, 13), "L:    R:   80");
  EXPECT_EQ(m.attr_at(3, 12), p.settings.normal_attr);
  p.settings.compress_on = 1;
  p.settings.compress_left_margin = 5;
  draw_menu_bar(p);
  // The ordinary margins are still 0 and 80; only the pair shown has changed. The 5 lands on
  // column 4 and the first digit of 132 on column 11, both now highlighted.
  EXPECT_EQ(m.text(3, 1, 13), "L: 5  R:  132");
  EXPECT_EQ(m.attr_at(3, 4), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(3, 11), p.settings.highlite_attr);
}

TEST_F(BrowserTest, StatusLineShowsTheSettings) {
  paint();
  EXPECT_EQ(m.text(24, 0, 42), "INS\xBA Pmode: 0\xBA Header: OFF \xBA All Tag Tog \xBA");
  // The box text is padded to 25 cells, the length of "User Defined Box Graphics", so the bar
  // after it stays at column 68.
  EXPECT_EQ(m.text(24, 43, 26), "IBM Box Graphics         \xBA");
  EXPECT_EQ(m.attr_at(24, 0), p.settings.highlite_attr);
  // Defaults: no blinking bar, sound on, no auto advance, no numbers, no filter.
  const std::pair<int, bool> on[] = {
      {70, false}, {72, true}, {74, false}, {76, false}, {78, false}};
  for (auto [col, lit] : on)
    EXPECT_EQ(m.attr_at(24, col), lit ? p.settings.cursor_attr : p.settings.highlite_attr) << col;
  EXPECT_EQ(m.char_at(24, 70), 0x0F);
  EXPECT_EQ(m.char_at(24, 72), 0x0E);
  EXPECT_EQ(m.char_at(24, 74), 0x11);
  EXPECT_EQ(m.char_at(24, 76), '#');
  EXPECT_EQ(m.char_at(24, 78), 0x15);
}

// A key word holds the scan code in its high byte and the character in its low one: 0x2106 is scan
// code 21h with character 06h. As result, -1 means that the browser went on until the script
// ended.
struct ToggleCase {
  uint16_t k;
  int col;
  int result;
};

class Toggles : public BrowserTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(Toggles, KeyFlipsTheIndicator) {
  const ToggleCase& c = GetParam();
  set_numbered(2);
  paint();
  uint8_t before = m.attr_at(24, c.col);
  m.key(c.k);
  EXPECT_EQ(run(), c.result);
  // Checked before the line is drawn again, so the key's own handling must have updated the cell.
  EXPECT_NE(m.attr_at(24, c.col), before);
  draw_status_line(p);  // the setting itself changed, not only the cell
  EXPECT_NE(m.attr_at(24, c.col), before);
}

INSTANTIATE_TEST_SUITE_P(Table, Toggles,
                         ::testing::Values(ToggleCase{0x2106, 78, 0},     // Ctrl-F
                                           ToggleCase{0x310E, 76, 0},     // Ctrl-N
                                           ToggleCase{0x1F00, 72, 0},     // Alt-S
                                           ToggleCase{0x3200, 74, 0},     // Alt-M
                                           ToggleCase{0x2100, 70, -1}));  // Alt-F

TEST_F(BrowserTest, BlinkingBarRepaintsTheCursorCell) {
  set_numbered(2);
  paint();
  m.key(0x2100);
  EXPECT_EQ(run(), -1);
  // Bit 80h is the blink bit of a text attribute. The key changes cursor_attr itself, so a cursor
  // cell painted earlier would keep the old colour without a repaint.
  EXPECT_TRUE(p.settings.cursor_attr & 0x80);
  EXPECT_EQ(m.attr_at(5, 1), p.settings.cursor_attr);
}

TEST_F(BrowserTest, LineNumberingMessageComesAndGoes) {
  set_numbered(2);
  paint();
  // A row is 80 cells of two bytes, so this copies rows 20 to 22, attributes included, to prove
  // that the message leaves nothing behind.
  std::vector<uint8_t> before(m.video() + 20 * 160, m.video() + 23 * 160);
  m.key(0x310E);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(p.settings.line_numbers_on, 1);
  EXPECT_GE(m.clock_ms(), 900u);  // the message stays 90 hundredths
  EXPECT_FALSE(m.tones.empty());
  EXPECT_EQ(std::vector<uint8_t>(m.video() + 20 * 160, m.video() + 23 * 160), before);
}

TEST_F(BrowserTest, BoxModeAndPrintModeShowTheirTexts) {
  set_numbered(2);
  paint();
  m.key(0x3000);  // Alt-B
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(m.text(24, 43, 25), "User Defined Box Graphics");
  m.keys({0x0332});  // "2"
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(p.settings.print_mode, 2);
  EXPECT_EQ(m.char_at(24, 12), '2');
}

}  // namespace
}  // namespace qv
