// The shared pull-down conventions: the open tab, the selection bar, sideways codes.
#include "console/pulldown.h"

#include "console/screen.h"
#include "console/window.h"
#include "console_fixture.h"

namespace qv {
namespace {

// Draws row 4 as the menu bar leaves it, because opening a pull-down reworks that border. The
// three attributes differ so that a cell's colour tells frame, interior and bar apart.
struct PullDownTest : ConsoleTest {
  PullDownTest() {
    p.con.menu_attr = 0x1F;
    p.settings.normal_attr = 0x07;
    p.settings.highlite_attr = 0x31;
    // The menu bar's lower border: CAh under each separator.
    p.con.cur_attr = 0x07;
    p.con.cur_row = 4;
    for (int c = 0; c < 80; ++c) {
      p.con.cur_col = c;
      locate(p);
      // These columns fix where the tabs open: View's lies between 15 and 23, Set's between 54 and
      // 61, Quit's between 68 and 79.
      bool sep =
          c == 15 || c == 23 || c == 31 || c == 38 || c == 48 || c == 54 || c == 61 || c == 68;
      put_char(p, c == 0 ? 0xC8 : c == 79 ? 0xBC : sep ? 0xCA : 0xCD);
    }
  }
};

TEST_F(PullDownTest, TabOpensTheTopBorderUnderTheField) {
  struct Case {
    PullDownFrame f;
    // For View this covers columns 15 to 32: the side at 15, seven blanks for the open tab, a
    // corner at 23 under the next separator, then border up to the corner at 32.
    const char* row4;  // the top border from the window's left to its right column
  } cases[] = {
      // View: the window's left edge lies under the field's separator.
      {{menu_pos::view, 4, 15, 10, 32, menu_field::view_left, menu_field::view_right, 6, 8},
       "\xBA       \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB"},
      // Set: the border goes on at both ends.
      {{menu_pos::set, 4, 50, 10, 70, menu_field::set_left, menu_field::set_right, 6, 8},
       "\xC9\xCD\xCD\xCD\xBC      \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB"},
      // Quit: the right edge lies under the last separator.
      {{menu_pos::quit, 4, 56, 11, 79, menu_field::quit_left, menu_field::quit_right, 7, 9},
       "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC          \xBA"},
  };
  for (const Case& c : cases) {
    const PullDownFrame& f = c.f;
    Keeper saved = open_pulldown(p, f);
    SCOPED_TRACE(int(f.position));
    EXPECT_EQ(m.text(4, f.left, f.right - f.left + 1), c.row4);
    // The tab keeps the bar's normal colour; only the inside of the window takes menu_attr.
    EXPECT_EQ(m.attr_at(4, f.field_left + 1), 0x07);
    EXPECT_EQ(m.attr_at(f.top + 2, f.left + 1), 0x1F);  // cleared in menu_attr
    EXPECT_EQ(m.char_at(f.bottom, f.left), 0xC8);
    EXPECT_EQ(m.attr_at(f.bottom, f.left), 0x07);
    EXPECT_EQ(p.con.cur_attr, 0x1F);
    uint16_t x, y, b;
    m.mouse().position(x, y, b);
    // Mouse coordinates are eight to a cell, so View's pointer starts at x = 16 * 8 = 128 and y =
    // 6 * 8 = 48, on the first inner column of the first item row.
    EXPECT_EQ(x, (f.left + 1) * 8);
    EXPECT_EQ(y, f.item_top * 8);
    // The range runs as far as the right frame column, since a click on a side frame has a meaning
    // of its own.
    EXPECT_EQ(p.mouse.range_x_max, f.right * 8);
    EXPECT_EQ(p.mouse.range_y_max, f.item_bottom * 8);
    // Closing puts row 4 back, so the next case opens on an unbroken border.
    close_pulldown(p, saved);
  }
}

TEST_F(PullDownTest, OpenAndCloseGiveBackScreenCursorAndColour) {
  // A patterned screen makes any cell that is not restored show up in the snapshot.
  fill_pattern();
  auto before = snapshot();
  p.con.cur_row = 12;
  p.con.cur_col = 27;
  p.con.cur_attr = 0x6E;
  PullDownFrame f{menu_pos::help,         4, 54, 16, 79, menu_field::help_left,
                  menu_field::help_right, 6, 14};
  Keeper saved = open_pulldown(p, f);
  // Text, bar and a click disturb the window, colours and mouse state before closing has to undo
  // them.
  put_string_at(p, 6, 60, "[H]elp screen\r\r[A]lt-keys");
  move_selection(p, f, -1, 6);
  m.mouse_button(0, true);
  m.mouse_button(0, false);
  close_pulldown(p, saved);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(p.con.cur_row, 12);
  EXPECT_EQ(p.con.cur_col, 27);
  EXPECT_EQ(p.con.cur_attr, 0x6E);
  // The video offset must follow the restored cursor: (12 * 80 + 27) * 2 = 1974, at two bytes a
  // cell.
  EXPECT_EQ(p.con.video_offset, (12 * 80 + 27) * 2);
  EXPECT_EQ(p.mouse.any_button, 0);
  EXPECT_EQ(p.mouse.range_x_min, 8);
  EXPECT_EQ(p.mouse.range_y_max, 192);
  EXPECT_FALSE(close_window(p));  // the stack is empty again
}

TEST_F(PullDownTest, SelectionBarCoversTheInnerColumns) {
  PullDownFrame f{menu_pos::dir, 4, 45, 10, 70, menu_field::dir_left, menu_field::dir_right, 6, 8};
  open_pulldown(p, f);
  // A cursor parked away from the bar shows that moving the selection leaves it alone.
  p.con.cur_row = 9;
  p.con.cur_col = 3;
  move_selection(p, f, -1, 6);
  // The frame columns 45 and 70 keep the normal colour; the bar fills 46 to 69.
  for (int c = 45; c <= 70; ++c) EXPECT_EQ(m.attr_at(6, c), c == 45 || c == 70 ? 0x07 : 0x31) << c;
  // With a real old row, the move first has to give row 6 its menu colour back.
  move_selection(p, f, 6, 8);
  for (int c = 46; c <= 69; ++c) {
    EXPECT_EQ(m.attr_at(6, c), 0x1F);
    EXPECT_EQ(m.attr_at(8, c), 0x31);
  }
  EXPECT_EQ(m.char_at(8, 45), 0xBA);
  EXPECT_EQ(p.con.cur_row, 9);
  EXPECT_EQ(p.con.cur_col, 3);
  EXPECT_EQ(p.con.win_left, 45);
  EXPECT_EQ(p.con.win_right, 70);
}

// The positions form a ring, so View and Quit are neighbours. The gap between File and Drive
// counts as a stop of its own.
TEST(PullDownPositions, NeighboursAlongTheMenuBar) {
  struct Case {
    uint8_t pos, left, right;
  } cases[] = {{menu_pos::view, menu_pos::quit, menu_pos::print},
               {menu_pos::file, menu_pos::print, menu_pos::gap},
               {menu_pos::drive, menu_pos::gap, menu_pos::dir},
               {menu_pos::quit, menu_pos::help, menu_pos::view}};
  for (const Case& c : cases) {
    EXPECT_EQ(position_left_of(c.pos), c.left) << int(c.pos);
    EXPECT_EQ(position_right_of(c.pos), c.right) << int(c.pos);
  }
}

TEST_F(PullDownTest, ClickOnASideFrameMovesSideways) {
  PullDownFrame f{menu_pos::file,         4, 30, 15, 60, menu_field::file_left,
                  menu_field::file_right, 7, 13};
  Keeper saved = open_pulldown(p, f);
  struct Case {
    int col;
    uint8_t want;
  } cases[] = {{30, menu_pos::print}, {60, menu_pos::gap}, {31, 0}, {59, 0}};
  // Row 9 is the same throughout, so the column alone decides: frame columns 30 and 60 give the
  // neighbours, while 31 and 59, one cell further in, give 0.
  for (const Case& c : cases) {
    m.mouse().host_move(c.col, 9);
    // The poll comes before the question so that the moved pointer is known to p.
    mouse_poll(p);
    EXPECT_EQ(side_click_position(p, f), c.want) << c.col;
  }
  close_pulldown(p, saved);
}

}  // namespace
}  // namespace qv
