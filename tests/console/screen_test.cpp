// Screen output: markup, cells, clearing, scrolling, recolouring and video detection.
#include "console/screen.h"

#include "console_fixture.h"

namespace qv {
namespace {

using ScreenTest = ConsoleTest;

// The tests set the row, column, colour and window bounds in p.con, call one output function and
// inspect video memory. A cell takes two bytes, character then attribute, at (row * 80 + column) *
// 2, and a snapshot holds all 4000 bytes. Comparing with an earlier snapshot shows both what was
// drawn and that the rest was left alone. The byte 01h in a text highlights the character after it
// and takes no cell itself.
TEST_F(ScreenTest, HighlightedNewLineIsDrawnAsAGlyph) {
  p.con.cur_attr = 0x07;
  put_string_at(p, 3, 10, "A\x01\rB");
  EXPECT_EQ(m.char_at(3, 10), 'A');
  EXPECT_EQ(m.char_at(3, 11), 0x0D);
  EXPECT_EQ(m.attr_at(3, 11), p.settings.highlite_attr);
  EXPECT_EQ(m.char_at(3, 12), 'B');
  EXPECT_EQ(m.attr_at(3, 12), 0x07);
  EXPECT_EQ(p.con.cur_row, 3);
  EXPECT_EQ(p.con.cur_col, 13);
}

TEST_F(ScreenTest, NewLineReturnsToWindowLeftAndTildesAreCharacters) {
  // The left bound differs from the starting column 12, so the test can tell which of them a new
  // line returns to.
  p.con.win_left = 10;
  put_string_at(p, 5, 12, "a~\rc");
  EXPECT_EQ(m.text(5, 12, 2), "a~");
  EXPECT_EQ(m.char_at(6, 10), 'c');
  EXPECT_EQ(p.con.cur_row, 6);
  EXPECT_EQ(p.con.cur_col, 11);
}

TEST_F(ScreenTest, TransparentBlanksLeaveTheCellUnlessHighlighted) {
  for (int c = 5; c < 10; ++c) {
    m.video()[(2 * 80 + c) * 2] = 'x';
    m.video()[(2 * 80 + c) * 2 + 1] = 0x4E;
  }
  p.con.transparent_spaces = 1;
  p.con.cur_attr = 0x07;
  // The plain blank at column 6 is skipped but still moves the column on. The marked blank at
  // column 8 is drawn, so the text ends at column 9.
  put_string_at(p, 2, 5, "A B\x01 ");
  EXPECT_EQ(m.char_at(2, 5), 'A');
  EXPECT_EQ(m.char_at(2, 6), 'x');
  EXPECT_EQ(m.attr_at(2, 6), 0x4E);
  EXPECT_EQ(m.char_at(2, 7), 'B');
  EXPECT_EQ(m.char_at(2, 8), ' ');
  EXPECT_EQ(m.attr_at(2, 8), p.settings.highlite_attr);
  EXPECT_EQ(p.con.cur_col, 9);
}

TEST_F(ScreenTest, LongLineRunsIntoTheNextRowWhileTheColumnCountsOn) {
  // The row and column are not wrapped: 78 + 4 gives column 82 of row 3. The hardware cursor shows
  // the same cell as row 4, column 2.
  put_string_at(p, 3, 78, "ABCD");
  EXPECT_EQ(m.text(3, 78, 2), "AB");
  EXPECT_EQ(m.text(4, 0, 2), "CD");
  EXPECT_EQ(p.con.cur_row, 3);
  EXPECT_EQ(p.con.cur_col, 82);
  EXPECT_EQ(m.cursor_row, 4);
  EXPECT_EQ(m.cursor_col, 2);
}

TEST_F(ScreenTest, TextOffTheBottomOfTheScreenIsDropped) {
  auto before = snapshot();
  // This is the last cell, at bytes 3998 and 3999; B and C would fall past the end of the screen.
  put_string_at(p, 24, 79, "ABC");
  EXPECT_EQ(m.char_at(24, 79), 'A');
  before[3998] = 'A';
  before[3999] = p.con.cur_attr;
  EXPECT_EQ(snapshot(), before);
}

TEST_F(ScreenTest, PutStringReturnsThePositionPastTheTerminator) {
  static const uint8_t texts[] = "ab\0cd";
  // The returned pointer is the start of the next text, so consecutive texts can be drawn by
  // chaining calls. Here ab and its zero take 3 bytes, cd and its zero another 3.
  const uint8_t* next = put_string(p, texts);
  EXPECT_EQ(next, texts + 3);
  EXPECT_EQ(put_string(p, next), texts + 6);
  // A mark right before the terminator still ends the text there.
  static const uint8_t marked[] = "a\x01\0z";
  // The mark must not swallow the zero as its highlighted character, or drawing would run on into
  // the z.
  EXPECT_EQ(put_string(p, marked), marked + 3);
}

TEST_F(ScreenTest, PaintRowOnlyBelowTheMenuBar) {
  for (int row = 0; row < 6; ++row) {
    fill_pattern();
    auto before = snapshot();
    // The window spans columns 10 to 20, but only 10 to 19 are painted: the last column is left
    // out.
    set_window(p, 0, 10, 24, 20);
    p.con.cur_attr = 0x1F;
    p.con.cur_row = row;
    // Column 3 lies outside the window, which shows that painting begins at the window's left edge
    // and not at the cursor.
    p.con.cur_col = 3;
    paint_row(p, 0x31);
    // Rows 0 to 3 are refused without even moving the column; row 4 is the first one painted.
    if (row < 4) {
      EXPECT_EQ(snapshot(), before) << "row " << row;
      EXPECT_EQ(p.con.cur_col, 3);
      continue;
    }
    for (int c = 0; c < 80; ++c) {
      bool painted = c >= 10 && c <= 19;
      EXPECT_EQ(m.attr_at(row, c), painted ? 0x31 : before[(row * 80 + c) * 2 + 1]) << c;
      EXPECT_EQ(m.char_at(row, c), before[(row * 80 + c) * 2]);
    }
    EXPECT_EQ(p.con.cur_col, 20);
    EXPECT_EQ(p.con.cur_attr, 0x1F);
  }
}

TEST_F(ScreenTest, ClearScreenUsesGreyOnBlackAndKeepsWindowAndColour) {
  fill_pattern();
  // Both the normal and the current colour differ from 0x07, so neither can be the source of the
  // cleared screen's colour.
  p.settings.normal_attr = 0x1F;
  p.con.cur_attr = 0x4E;
  set_window(p, 5, 5, 10, 10);
  clear_screen(p);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      ASSERT_EQ(m.char_at(r, c), ' ');
      ASSERT_EQ(m.attr_at(r, c), 0x07);
    }
  EXPECT_EQ(p.con.cur_attr, 0x4E);
  EXPECT_EQ(p.con.win_top, 5);
  EXPECT_EQ(p.con.win_right, 10);
}

TEST_F(ScreenTest, ClearWindowBlanksOnlyTheWindow) {
  fill_pattern();
  auto before = snapshot();
  // The bounds are top, left, bottom and right, all inclusive: rows 2 to 4 and columns 3 to 6,
  // twelve cells.
  set_window(p, 2, 3, 4, 6);
  p.con.cur_attr = 0x1F;
  clear_window(p);
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      bool inside = r >= 2 && r <= 4 && c >= 3 && c <= 6;
      int at = (r * 80 + c) * 2;
      ASSERT_EQ(m.char_at(r, c), inside ? ' ' : before[at]);
      ASSERT_EQ(m.attr_at(r, c), inside ? 0x1F : before[at + 1]);
    }
}

TEST_F(ScreenTest, WindowScrollsLeaveTheLastColumn) {
  for (bool up : {true, false}) {
    fill_pattern();
    auto before = snapshot();
    // Reads a character as it was before the scroll.
    auto was = [&](int r, int c) { return before[(r * 80 + c) * 2]; };
    set_window(p, 10, 20, 12, 30);
    p.con.cur_attr = 0x5A;
    // Rows 10 to 12 move by one and the freed row is blanked in the current colour. Scrolling up
    // frees row 12, scrolling down row 10.
    up ? scroll_window_up(p) : scroll_window_down(p);
    for (int c = 20; c <= 29; ++c) {
      if (up) {
        EXPECT_EQ(m.char_at(10, c), was(11, c));
        EXPECT_EQ(m.char_at(11, c), was(12, c));
        EXPECT_EQ(m.char_at(12, c), ' ');
        EXPECT_EQ(m.attr_at(12, c), 0x5A);
      } else {
        EXPECT_EQ(m.char_at(12, c), was(11, c));
        EXPECT_EQ(m.char_at(11, c), was(10, c));
        EXPECT_EQ(m.char_at(10, c), ' ');
        EXPECT_EQ(m.attr_at(10, c), 0x5A);
      }
    }
    // Column 30 belongs to the window but does not move; rows 9 and 13 lie just outside it.
    for (int r = 9; r <= 13; ++r) EXPECT_EQ(m.char_at(r, 30), was(r, 30)) << up;
    EXPECT_EQ(m.char_at(9, 20), was(9, 20));
    EXPECT_EQ(m.char_at(13, 20), was(13, 20));
  }
}

TEST_F(ScreenTest, ViewerScrollsOnlyOnceUntilTheFlagIsCleared) {
  fill_pattern();
  auto before = snapshot();
  p.con.cur_attr = 0x07;
  bool scrolled = false;
  // The first call scrolls and sets the flag. While it is set, further calls in either direction
  // change nothing, so the caller must clear it before the next scroll.
  scroll_text_up(p, scrolled);
  EXPECT_TRUE(scrolled);
  EXPECT_EQ(m.char_at(0, 0), before[80 * 2]);
  EXPECT_EQ(m.char_at(23, 5), ' ');
  EXPECT_EQ(m.char_at(24, 5), before[(24 * 80 + 5) * 2]);  // the bar row stays
  auto once = snapshot();
  scroll_text_up(p, scrolled);
  scroll_text_down(p, scrolled);
  EXPECT_EQ(snapshot(), once);
  scrolled = false;
  scroll_text_down(p, scrolled);
  EXPECT_EQ(m.char_at(0, 0), ' ');
  // The original row 1 went up to row 0 and has now come back down, while row 0 is blank because
  // its first content was lost.
  EXPECT_EQ(m.char_at(1, 0), before[80 * 2]);
}

TEST_F(ScreenTest, RecolourCellsKeepsCharactersAndColumn) {
  fill_pattern();
  auto before = snapshot();
  p.con.cur_row = 5;
  p.con.cur_col = 70;  // the twelve cells run on into row 6
  p.con.cur_attr = 0x6E;
  recolour_cells(p);
  // Ten cells finish row 5 and two begin row 6. The loop looks at two more to show that
  // recolouring stops after twelve.
  for (int i = 0; i < 14; ++i) {
    int cell = 5 * 80 + 70 + i;
    EXPECT_EQ(m.video()[cell * 2], before[cell * 2]);
    EXPECT_EQ(m.video()[cell * 2 + 1], i < 12 ? 0x6E : before[cell * 2 + 1]) << i;
  }
  EXPECT_EQ(p.con.cur_col, 70);
}

TEST_F(ScreenTest, ColourStepsAndCellMark) {
  // Foreground is the low four bits, background the high four, and each wraps within its own half.
  // 0x1F becomes 0x10 without a carry into the background, and 0xF1 becomes 0x01.
  struct Case {
    uint8_t attr;
    bool foreground;
    uint8_t want;
  } cases[] = {{0x1E, true, 0x1F}, {0x1F, true, 0x10}, {0x1F, false, 0x2F}, {0xF1, false, 0x01}};
  for (const Case& c : cases) {
    p.con.cur_attr = c.attr;
    c.foreground ? next_foreground(p) : next_background(p);
    EXPECT_EQ(p.con.cur_attr, c.want) << int(c.attr);
  }
  fill_pattern();
  uint8_t attr = m.attr_at(7, 7);
  p.con.cur_row = 7;
  p.con.cur_col = 7;
  // The current colour is set to 0 so that a write to the cell's attribute would be noticed.
  p.con.cur_attr = 0x00;
  mark_cell(p);
  EXPECT_EQ(m.char_at(7, 7), 0x08);
  EXPECT_EQ(m.attr_at(7, 7), attr);
}

TEST_F(ScreenTest, SetCursorLiftsANegativeRowAndCursorShapes) {
  // Row -1 would give an offset before the start of video memory, so set_cursor raises it to 0 and
  // stores that.
  p.con.cur_row = -1;
  p.con.cur_col = 5;
  set_cursor(p);
  EXPECT_EQ(p.con.cur_row, 0);
  EXPECT_EQ(m.cursor_row, 0);
  EXPECT_EQ(m.cursor_col, 5);
  hide_cursor(p);
  EXPECT_TRUE(m.cursor_start & 0x20);
  show_cursor(p);
  EXPECT_EQ(m.cursor_start, 6);
  EXPECT_EQ(m.cursor_end, 7);
}

TEST(VideoDetect, AdapterKindSegmentPortAndBlink) {
  struct Case {
    DisplayKind kind;
    uint8_t video_kind;
    uint16_t segment, port;
    bool blink;
  } cases[] = {{DisplayKind::vga, video_kind::vga, 0xB800, 0x3DA, false},
               {DisplayKind::cga, video_kind::cga, 0xB800, 0x3DA, true},
               {DisplayKind::mda, video_kind::mda, 0xB000, 0x3BA, true}};
  for (const Case& c : cases) {
    HeadlessMachine m({}, c.kind);
    Core p(m);
    detect_video(p);
    EXPECT_EQ(p.con.video_kind, c.video_kind);
    EXPECT_EQ(p.con.video_segment, c.segment);
    EXPECT_EQ(p.con.crt_status_port, c.port);
    // Only the VGA case has blinking switched off, which lets the attribute's top bit select
    // bright backgrounds.
    EXPECT_EQ(m.blink, c.blink);
  }
}

}  // namespace
}  // namespace qv
