// The browser with the mouse: picking cells, Enter by a second click, tagging with the
// right button, the menu bar, the page mark and the status line fields.
#include "support/browser_fixture.h"

namespace qv {
namespace {

TEST_F(BrowserTest, ASecondClickOnTheSameFileIsEnter) {
  set_numbered(30);
  paint();
  m.click(20, 8);  // inside the cell at row 8, column 14
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(cursor_at(8, 14));
  EXPECT_EQ(m.attr_at(5, 1), p.settings.normal_attr);
  m.click(16, 8);
  EXPECT_EQ(run(), 0x0D);
}

TEST_F(BrowserTest, AClickOnAnEmptyCellKeepsTheCursor) {
  set_numbered(3);
  paint();
  p.con.cur_row = 6;
  m.click(30, 12);
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(cursor_at(6, 1));
  EXPECT_EQ(m.attr_at(6, 1), p.settings.cursor_attr);
}

TEST_F(BrowserTest, RightClickTagsTheCellUnderThePointer) {
  set_numbered(30);
  paint();
  m.click(15, 9, 1);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(m.char_at(9, 26), marker::tagged);
  EXPECT_TRUE(cursor_at(9, 14));
  // On an empty cell it toggles the cursor cell instead.
  m.click(40, 20, 1);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(m.char_at(9, 26), marker::plain);
}

TEST_F(BrowserTest, HoldingTheRightButtonWithAutoAdvanceTagsDownTheColumn) {
  set_numbered(10);
  paint();
  p.settings.auto_advance = 1;
  m.mouse_move(2, 5);
  m.mouse_button(1, true);
  for (int i = 0; i < 4; ++i) m.mouse_move(2, 5 + i + 1);  // the pointer follows the cursor
  m.mouse_button(1, false);
  EXPECT_EQ(run(), -1);
  int tagged = 0;
  for (int row = 5; row < 15; ++row) tagged += m.char_at(row, 13) == marker::tagged;
  EXPECT_GE(tagged, 3);
  EXPECT_EQ(m.char_at(5, 13), marker::tagged);
  EXPECT_EQ(m.char_at(6, 13), marker::tagged);
}

struct BarCase {
  int col;
  int result;
};

class MenuBarClicks : public BrowserTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MenuBarClicks, FieldGivesItsCommand) {
  paint();
  m.click(GetParam().col, 3);
  EXPECT_EQ(run(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Table, MenuBarClicks,
                         ::testing::Values(BarCase{16, 'V'}, BarCase{30, 'P'}, BarCase{31, 'F'},
                                           BarCase{40, 'X'}, BarCase{53, 'D'}, BarCase{54, 'S'},
                                           BarCase{67, 'H'}, BarCase{70, 0x1B}, BarCase{78, 0x1B},
                                           BarCase{79, -1}));  // the frame: nothing

TEST_F(BrowserTest, AClickOnThePageMarkShowsTheNextPage) {
  set_numbered(120);
  paint();
  m.click(6, 4);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(cell_name(5, 1), "F115.TXT");
  EXPECT_EQ(m.text(4, 1, 11), "[~Page Dn~]");
  EXPECT_EQ(m.char_at(2, 38), 0xCE);  // the bar is drawn again
  m.click(20, 4);                     // elsewhere on row 4 nothing happens
  EXPECT_EQ(run(), -1);
}

TEST_F(BrowserTest, StatusLineFieldsToggleTheirSettings) {
  set_numbered(4);
  paint();
  m.click(8, 24);   // Pmode
  m.click(20, 24);  // Header
  m.click(50, 24);  // box graphics
  m.click(78, 24);  // filter
  m.click(71, 24);  // between two indicators: nothing
  for (int col : {3, 13, 27, 41}) m.click(col, 24);  // the double lines: nothing
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(p.settings.print_mode, 1);
  EXPECT_EQ(p.settings.header_off, 0);
  EXPECT_EQ(p.settings.box_mode, 1);
  EXPECT_EQ(p.settings.filter_on, 1);
  EXPECT_EQ(m.char_at(24, 12), '1');
  EXPECT_EQ(m.text(24, 22, 5), " ON  ");
  EXPECT_EQ(m.attr_at(24, 78), p.settings.cursor_attr);
  m.click(30, 24);  // All Tag Tog
  EXPECT_EQ(run(), -1);
  for (int row = 5; row < 9; ++row) EXPECT_EQ(m.char_at(row, 13), marker::tagged);
}

}  // namespace
}  // namespace qv
