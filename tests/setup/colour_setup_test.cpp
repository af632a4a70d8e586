// The colour setup on the headless machine: its cells and colours, the palette cursor's
// keys and markers, the chosen colours, and what it leaves behind when it closes.
#include <cstring>
#include <string>
#include <vector>

#include "setup/colour_setup.h"
#include "setup/setup_screens.h"
#include "setup_fixture.h"

namespace qv {
namespace {

// The tests queue keys and clicks, run the colour setup until it closes or the script ends, then
// read cells, attributes and settings back. The constructor gives the five items different
// colours, so an attribute on the screen tells which setting painted it. Settings and the chosen
// item carry over from one run to the next within a test, so loops put them back themselves.
struct ColourSetupTest : SetupTest {
  ColourSetupTest() {
    p.settings.normal_attr = 0x07;
    p.settings.highlite_attr = 0x31;
    p.settings.mark_attr = 0x1F;
    p.settings.today_attr = 0x09;
    p.settings.cursor_attr = 0x6E;
  }
  // True when the screen closed, false when the input ran out with it still up. A false run leaves
  // the drawing in video memory, which is what the cell checks read.
  bool screen() {
    return run([&] { colour_setup(p, setup); });
  }
  // Needed after a run that ended with the screen up: its console state and cells would otherwise
  // carry into the next run.
  void fresh() {
    p.con = ConsoleState{};
    std::memset(m.video(), 0, kVideoBytes);
  }
};

TEST_F(ColourSetupTest, ShowsEveryKeyItsMapDescribes) {
  EXPECT_FALSE(screen());
  // The page shows seven keys in brackets: N, H, M, T, C, Enter and Esc.
  EXPECT_EQ(expect_described_keys_shown(colour_setup_key_map(), 0, 24), 7);
}

TEST_F(ColourSetupTest, DrawsTextPaletteNamesAndMarkers) {
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(1, 0, 36), " Pick one of these to change colors ");
  EXPECT_EQ(text(1, 50, 8), " Color: ");
  EXPECT_EQ(m.attr_at(1, 50), 0x00);  // the candidate under the palette cursor
  EXPECT_EQ(m.attr_at(1, 1), 0x07);
  // The triangles of row 2 stand over the key letters of row 4, which are highlighted.
  for (int col : {2, 17, 28, 36, 45}) {
    EXPECT_EQ(m.char_at(2, col), 0x1F) << col;
    EXPECT_EQ(m.attr_at(4, col), 0x31) << col;
  }
  EXPECT_EQ(text(4, 1, 46), "[N]ormal text  [H]ilight  [M]ark  [T]oday  [C]");
  // Column 3 holds the closing bracket after N: only the letter is highlighted, not its brackets.
  EXPECT_EQ(m.attr_at(4, 3), 0x07);
  EXPECT_EQ(text(2, 50, 8), "NORMAL  ");
  EXPECT_EQ(text(6, 1, 38), "Here is what your text will look like.");
  EXPECT_EQ(text(7, 1, 17), "in NORMAL   text.");
  EXPECT_EQ(text(9, 1, 42), "Cursor to the desired color attribute --->");
  EXPECT_EQ(text(10, 1, 39), "then press [Enter].     [Esc] to leave.");
  // The palette: one background per row, one foreground per column.
  for (int row = 1; row <= 16; ++row) {
    for (int col = 60; col <= 75; ++col) {
      // The palette cursor starts on this cell and replaces its asterisk, so it is checked
      // separately below.
      if (row == 1 && col == 60) continue;
      ASSERT_EQ(m.char_at(row, col), '*') << row << "," << col;
      // Row 2, column 75 gives 1 * 16 + 15 = 0x1F: background 1, foreground 15.
      ASSERT_EQ(m.attr_at(row, col), (row - 1) * 16 + col - 60) << row << "," << col;
    }
  }
  EXPECT_EQ(m.char_at(1, 60), 0x08);
  EXPECT_EQ(m.attr_at(1, 60), 0x00);
  EXPECT_EQ(m.cursor_row, 1);
  EXPECT_EQ(m.cursor_col, 60);
  // Two markers point at the cursor's cell: one above its column in row 0, one left of its row in
  // column 59.
  EXPECT_EQ(m.char_at(0, 60), 0x1F);
  EXPECT_EQ(m.char_at(1, 59), 0x10);
  EXPECT_EQ(m.attr_at(0, 60), 0x07);
  // The five names in their own colours.
  const char* names[] = {"NORMAL  ", "HIGHLITE", "MARK    ", "TODAY   ", "CURSOR  "};
  uint8_t attrs[] = {0x07, 0x31, 0x1F, 0x09, 0x6E};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(text(18 + i, 60, 8), names[i]);
    EXPECT_EQ(m.attr_at(18 + i, 60), attrs[i]);
  }
  EXPECT_EQ(m.attr_at(24, 0), 0x07);
}

TEST_F(ColourSetupTest, KeysPickColoursForTheChosenItem) {
  auto repeat = [](uint16_t k, int n) { return std::vector<uint16_t>(n, k); };
  auto join = [](std::initializer_list<std::vector<uint16_t>> parts) {
    std::vector<uint16_t> v;
    for (const auto& part : parts) v.insert(v.end(), part.begin(), part.end());
    return v;
  };
  struct {
    const char* what;
    std::vector<uint16_t> keys;
    // A member pointer lets one loop check whichever colour the case changes.
    uint8_t SettingsRecord::*field;
    uint8_t want;
  } cases[] = {
      {"black on black is taken", {key::enter}, &SettingsRecord::normal_attr, 0x00},
      {"M, then row 2 column 75", join({{'M', key::down}, repeat(key::right, 15), {key::enter}}),
       &SettingsRecord::mark_attr, 0x1F},
      {"Down stops at row 16", join({{'h'}, repeat(key::down, 20), {key::enter}}),
       &SettingsRecord::highlite_attr, 0xF0},
      {"Right stops at column 75", join({{'c'}, repeat(key::right, 20), {key::enter}}),
       &SettingsRecord::cursor_attr, 0x0F},
      {"Up and Left stop at the first cell",
       {'t', key::up, key::left, key::enter},
       &SettingsRecord::today_attr,
       0x00},
      {"back again",
       {'T', key::down, key::right, key::up, key::left, key::enter},
       &SettingsRecord::today_attr,
       0x00},
      {"other keys do nothing",
       {'x', key::f1, key::tab, key::down, key::enter},
       &SettingsRecord::normal_attr,
       0x10},
      {"the colour stays when N is chosen next",
       {'h', key::right, key::enter, 'n', key::enter},
       &SettingsRecord::highlite_attr,
       0x01},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Restored at the end of the pass, so each case starts from the constructor's colours.
    SettingsRecord before = p.settings;
    fresh();
    // The chosen item outlives a run. Cases that press no item letter count on item 1, the normal
    // text.
    setup.colour_item = 1;
    for (uint16_t k : c.keys) m.key(k);
    m.key(key::esc);
    EXPECT_TRUE(screen()) << m.dump();
    EXPECT_EQ(p.settings.*c.field, c.want);
    p.settings = before;
  }
}

TEST_F(ColourSetupTest, MarkersFollowThePaletteCursor) {
  // Two steps right and one down lead to row 2, column 62, whose attribute is 1 * 16 + 2 = 0x12.
  m.keys({key::right, key::right, key::down});
  EXPECT_FALSE(screen());
  EXPECT_EQ(m.char_at(0, 60), ' ');
  EXPECT_EQ(m.char_at(0, 61), ' ');
  EXPECT_EQ(m.char_at(0, 62), 0x1F);
  EXPECT_EQ(m.char_at(1, 59), ' ');
  EXPECT_EQ(m.char_at(2, 59), 0x10);
  // Left cells show their "*" again; the new one shows the square in its own colour.
  EXPECT_EQ(m.char_at(1, 60), '*');
  EXPECT_EQ(m.char_at(1, 62), '*');
  EXPECT_EQ(m.char_at(2, 62), 0x08);
  EXPECT_EQ(m.attr_at(2, 62), 0x12);
  // The colour label previews the candidate before Enter takes it.
  EXPECT_EQ(m.attr_at(1, 50), 0x12);
  EXPECT_EQ(m.cursor_row, 2);
  EXPECT_EQ(m.cursor_col, 62);
}

TEST_F(ColourSetupTest, NewNormalColourRepaintsTheWholeScreenAtOnce) {
  // One down and one right pick 1 * 16 + 1 = 0x11. Without Esc the screen is still up, so the
  // checks see the repaint itself and not what closing leaves.
  m.keys({key::down, key::right, key::enter});
  EXPECT_FALSE(screen());
  EXPECT_EQ(p.settings.normal_attr, 0x11);
  for (int row : {0, 12, 24}) {
    for (int col : {0, 40, 79}) EXPECT_EQ(m.attr_at(row, col), 0x11) << row << "," << col;
  }
  EXPECT_EQ(m.attr_at(1, 1), 0x11);
  EXPECT_EQ(m.attr_at(18, 60), 0x11);
}

TEST_F(ColourSetupTest, ClosingPutsTheScreenBackAndKeepsTheItem) {
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      // Neighbouring cells differ across and down, so a restore that is off by one row or one
      // column fails the comparison.
      m.video()[(row * 80 + col) * 2] = static_cast<uint8_t>('a' + (row + col) % 26);
      m.video()[(row * 80 + col) * 2 + 1] = 0x1E;
    }
  }
  std::vector<uint8_t> under = snapshot();
  struct {
    const char* what;
    std::function<void()> close;
  } closers[] = {
      {"Esc",
       [&] {
         // Both closers choose M first, so the later run can show that the item is remembered.
         m.keys({'m', key::esc});
       }},
      {"the right button",
       [&] {
         m.key('m');
         m.click(30, 12, 0);  // the left button does nothing here
         held_right_click(30, 12);
       }},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.what);
    setup.colour_item = 1;
    // Distinctive cursor and colour values, so that leftovers of the setup screen cannot pass for
    // restored ones.
    p.con.cur_row = 5;
    p.con.cur_col = 7;
    p.con.cur_attr = 0x4A;
    c.close();
    EXPECT_TRUE(screen());
    EXPECT_EQ(snapshot(), under);
    EXPECT_EQ(p.con.cur_row, 5);
    EXPECT_EQ(p.con.cur_col, 7);
    EXPECT_EQ(p.con.cur_attr, 0x4A);
    // Choosing an item without Enter leaves its colour alone.
    EXPECT_EQ(p.settings.mark_attr, 0x1F);
    EXPECT_EQ(m.cursor_start, 0x20);  // the text cursor is hidden
    // The item chosen last time is the one shown; the palette cursor starts afresh.
    EXPECT_FALSE(screen());
    EXPECT_EQ(text(2, 50, 8), "MARK    ");
    EXPECT_EQ(text(7, 1, 17), "in MARK     text.");
    EXPECT_EQ(m.attr_at(7, 1), 0x1F);
    EXPECT_EQ(m.char_at(1, 60), 0x08);
    fresh();
    // The second run ended with the screen up, so the pattern is laid down again for the next
    // closer to be compared with.
    for (int i = 0; i < kVideoBytes; ++i) m.video()[i] = under[i];
  }
}

// Colours from an odd record, blink bit and all, are drawn as they are, in their cells.
TEST_F(ColourSetupTest, BlinkingColoursStayInTheirCells) {
  p.settings.normal_attr = 0x8F;
  p.settings.highlite_attr = 0xFF;
  p.settings.cursor_attr = 0x80;
  m.keys({'c'});
  EXPECT_FALSE(screen());
  EXPECT_EQ(m.attr_at(0, 0), 0x8F);
  EXPECT_EQ(m.attr_at(4, 2), 0xFF);
  // The item's name starts at column 4, after "in ", and is drawn in the item's own colour.
  EXPECT_EQ(m.attr_at(7, 4), 0x80);
  EXPECT_EQ(text(7, 1, 17), "in CURSOR   text.");
  EXPECT_EQ(m.attr_at(22, 60), 0x80);
  EXPECT_EQ(m.char_at(16, 75), '*');
  // The last palette cell is 15 * 16 + 15 = 0xFF, the same value as the highlight set above, and
  // still shows a plain asterisk.
  EXPECT_EQ(m.attr_at(16, 75), 0xFF);
}

}  // namespace
}  // namespace qv
