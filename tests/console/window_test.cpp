// The window save stack and the double frame.
#include "console/window.h"

#include "console/screen.h"
#include "console_fixture.h"

namespace qv {
namespace {

using WindowTest = ConsoleTest;

// Windows are kept as a stack of records in p.con.window_save. open_window stores the cells under
// the current bounds in a new record and blanks the area, and close_window puts the topmost record
// back. A record has a six-byte header and then its cells; bytes 4 and 5 of the header hold the
// position of the next record, low byte first, as read here. A zero link marks the end of the
// stack.
uint16_t link_of(const Core& p, int pos) {
  return static_cast<uint16_t>(p.con.window_save[pos + 4] | p.con.window_save[pos + 5] << 8);
}

TEST_F(WindowTest, TwoWindowsCloseInReverseOrderDownToTheColours) {
  fill_pattern();
  auto original = snapshot();
  set_window(p, 3, 10, 12, 50);
  p.con.cur_attr = 0x1F;
  ASSERT_TRUE(open_window(p));
  draw_frame(p);
  put_string_at(p, 5, 12, "first");
  auto with_first = snapshot();

  // The two windows overlap in rows 8 to 12, columns 30 to 50, so closing them in the wrong order
  // would leave wrong cells there.
  set_window(p, 8, 30, 20, 70);
  p.con.cur_attr = 0x4E;
  ASSERT_TRUE(open_window(p));
  EXPECT_EQ(m.attr_at(8, 30), 0x4E);
  EXPECT_EQ(m.char_at(8, 30), ' ');
  // Opening leaves the cursor in the window's lower left corner.
  EXPECT_EQ(p.con.cur_row, 20);
  EXPECT_EQ(p.con.cur_col, 30);
  put_string_at(p, 10, 32, "second");

  set_window(p, 0, 0, 24, 79);  // closing takes the bounds from the record, not from here
  ASSERT_TRUE(close_window(p));
  EXPECT_EQ(snapshot(), with_first);
  // The bounds are now those of the window just closed, not those of the one still open below it.
  EXPECT_EQ(p.con.win_top, 8);
  EXPECT_EQ(p.con.win_left, 30);
  EXPECT_EQ(p.con.win_bottom, 20);
  EXPECT_EQ(p.con.win_right, 70);
  EXPECT_EQ(p.con.cur_row, 20);

  ASSERT_TRUE(close_window(p));
  EXPECT_EQ(snapshot(), original);
  EXPECT_FALSE(close_window(p));
  EXPECT_EQ(snapshot(), original);
  // Closing wipes the records, so no old link or cell remains in the save area.
  for (uint8_t b : p.con.window_save) ASSERT_EQ(b, 0);
}

TEST_F(WindowTest, SaveAreaHoldsTwoFullScreensAndSmallWindowsOnTop) {
  fill_pattern();
  set_window(p, 0, 0, 24, 79);
  ASSERT_TRUE(open_window(p));
  EXPECT_EQ(link_of(p, 0), 4006);  // 6-byte header and 2000 cells
  // Bytes 2 and 3 of the header are the right column and the bottom row.
  EXPECT_EQ(p.con.window_save[2], 79);
  EXPECT_EQ(p.con.window_save[3], 24);
  put_string_at(p, 0, 0, "one");
  ASSERT_TRUE(open_window(p));
  EXPECT_EQ(link_of(p, 4006), 8012);

  put_string_at(p, 0, 0, "two");
  auto before = snapshot();
  EXPECT_FALSE(open_window(p));  // no room: nothing saved, nothing blanked
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(link_of(p, 8012), 0);

  // Ten by ten cells of two bytes, 206 bytes with the header.
  set_window(p, 5, 5, 14, 14);  // 200 bytes of cells still fit
  ASSERT_TRUE(open_window(p));
  ASSERT_TRUE(close_window(p));
  EXPECT_EQ(snapshot(), before);
  ASSERT_TRUE(close_window(p));
  EXPECT_EQ(m.text(0, 0, 3), "one");
}

TEST_F(WindowTest, WindowOffTheScreenIsRefused) {
  // Row 25 is one past the last row, and the next window has its bottom above its top. Neither
  // refusal may leave a record behind.
  set_window(p, 20, 0, 25, 79);
  EXPECT_FALSE(open_window(p));
  set_window(p, 5, 10, 4, 20);
  EXPECT_FALSE(open_window(p));
  EXPECT_FALSE(close_window(p));
}

TEST_F(WindowTest, FrameCharactersOnTheWindowEdge) {
  set_window(p, 2, 4, 5, 9);
  p.con.cur_attr = 0x1F;
  p.con.cur_row = 3;
  p.con.cur_col = 6;
  draw_frame(p);
  EXPECT_EQ(m.text(2, 4, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(m.text(3, 4, 6), "\xBA    \xBA");
  EXPECT_EQ(m.text(4, 4, 6), "\xBA    \xBA");
  EXPECT_EQ(m.text(5, 4, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
  EXPECT_EQ(m.attr_at(5, 9), 0x1F);
  // 0x07 is the colour from before the frame was drawn.
  EXPECT_EQ(m.attr_at(3, 5), 0x07);  // the inside is not touched
  EXPECT_EQ(p.con.cur_row, 3);
  EXPECT_EQ(p.con.cur_col, 6);
}

TEST_F(WindowTest, PointerIsShownAgainAfterEveryWindowOperation) {
  mouse_show(p);
  ASSERT_TRUE(m.mouse().visible());
  set_window(p, 0, 0, 24, 79);
  open_window(p);
  draw_frame(p);
  set_window(p, 0, 0, 24, 79);
  open_window(p);
  // The save area is full here and the stack is empty at the last close, so the refusing paths
  // must bring the pointer back as well.
  EXPECT_FALSE(open_window(p));
  EXPECT_TRUE(m.mouse().visible());
  close_window(p);
  close_window(p);
  EXPECT_FALSE(close_window(p));
  EXPECT_TRUE(m.mouse().visible());
}

}  // namespace
}  // namespace qv
