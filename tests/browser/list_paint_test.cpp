// Painting the list: cells column by column, markers and colours, the page mark and PgDn.
#include "support/browser_fixture.h"

namespace qv {
namespace {

TEST_F(BrowserTest, EntriesFillTheColumnsTopToBottom) {
  set_numbered(20);
  paint();
  for (int i = 0; i < 19; ++i) EXPECT_EQ(cell_name(5 + i, 1), numbered(i + 1));
  EXPECT_EQ(cell_name(5, 14), "F020.TXT");
  EXPECT_EQ(cell_name(6, 14), "");
  // Blanks and the terminator are shown as 00h cells; the marker is a plain file's.
  EXPECT_EQ(m.char_at(5, 9), 0x00);
  EXPECT_EQ(m.char_at(5, 13), marker::plain);
  EXPECT_EQ(m.attr_at(5, 1), p.settings.normal_attr);
  EXPECT_EQ(p.browser.last_row, 5);
  EXPECT_EQ(p.browser.last_col, 14);
}

TEST_F(BrowserTest, FiveEntriesFillRowsFiveToNine) {
  set_numbered(5);
  paint();
  EXPECT_EQ(cell_name(9, 1), "F005.TXT");
  EXPECT_EQ(cell_name(10, 1), "");
  EXPECT_EQ(m.char_at(10, 13), ' ');
}

struct PagingCase {
  int entries;
  bool page_mark;
  std::string after_pgdn;  // the first cell after one PgDn
};

class Paging : public BrowserTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(Paging, PageMarkAndPgDnFollowThePageSize) {
  const PagingCase& c = GetParam();
  set_numbered(c.entries);
  paint();
  EXPECT_EQ(m.text(4, 1, 11) == "[~Page Dn~]", c.page_mark);
  EXPECT_EQ(cell_name(23, 66), c.entries >= 114 ? numbered(114) : "");
  next_page(p);
  EXPECT_EQ(cell_name(5, 1), c.after_pgdn);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, Paging,
                         ::testing::Values(PagingCase{111, false, "F001.TXT"},
                                           PagingCase{114, false, "F001.TXT"},
                                           PagingCase{115, true, "F115.TXT"},
                                           PagingCase{853, true, "F115.TXT"}));

TEST_F(BrowserTest, PgDnStepsThroughThePagesAndBackToTheFirst) {
  set_numbered(200);
  paint();
  next_page(p);
  EXPECT_EQ(cell_name(5, 1), "F115.TXT");
  EXPECT_EQ(cell_name(23, 14), "F152.TXT");
  EXPECT_EQ(cell_name(14, 53), "F200.TXT");  // 86 entries: 4 full columns and 10 more
  EXPECT_EQ(cell_name(15, 53), "");
  EXPECT_EQ(m.text(4, 1, 11), "[~Page Dn~]");
  EXPECT_FALSE(p.browser.first_page_shown);
  next_page(p);
  EXPECT_EQ(cell_name(5, 1), "F001.TXT");
  EXPECT_TRUE(p.browser.first_page_shown);
}

TEST_F(BrowserTest, AllPagesOfTheLargestListAreReached) {
  set_numbered(kMaxEntries);
  paint();
  int pages = 1;
  for (; pages < 10; ++pages) {
    next_page(p);
    if (cell_name(5, 1) == "F001.TXT") break;
  }
  EXPECT_EQ(pages, 8);  // 853 entries are 7 full pages and one of 55
}

TEST_F(BrowserTest, CellColoursFollowTheMarkers) {
  set_numbered(6);
  paint();
  // Cells as a directory, today's file and a deleted entry would leave them.
  set_marker(p, 6, 1, marker::directory);
  set_marker(p, 7, 1, marker::today);
  set_marker(p, 8, 1, marker::deleted);
  set_marker(p, 9, 1, marker::tagged);
  recolour_list(p);
  EXPECT_EQ(m.attr_at(5, 1), p.settings.normal_attr);
  EXPECT_EQ(m.attr_at(6, 5), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(6, 13), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(7, 1), p.settings.today_attr);
  EXPECT_EQ(m.attr_at(8, 1), kDeletedAttr);
  EXPECT_EQ(m.attr_at(9, 12), p.settings.mark_attr);
  EXPECT_EQ(m.attr_at(10, 1), p.settings.normal_attr);  // an empty cell
}

}  // namespace
}  // namespace qv
