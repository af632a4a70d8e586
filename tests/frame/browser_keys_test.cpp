// The frame's keys in the browser: each reaches the screen or request it stands for.
#include "frame/program.h"
#include "support/browser_fixture.h"

namespace qv {
namespace {

using FrameBrowserTest = BrowserTestOf<Program>;

TEST_F(FrameBrowserTest, CtrlPAsksForAPageRangePrint) {
  set_numbered(3);
  paint();
  m.key(key::ctrl_p);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(p.job.page_range_print);
}

TEST_F(FrameBrowserTest, CopiesKeyAsksOnlyForATaggedFile) {
  set_numbered(3);
  paint();
  m.key(0x0423);  // "#" on an untagged file
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(m.char_at(5, 13), marker::plain);
  EXPECT_EQ(m.text(2, 6, 16).find("How many"), std::string::npos);
  set_marker(p, 5, 1, marker::tagged);
  m.key(0x0423);
  EXPECT_EQ(run(), -1);  // the question waits for its answer
  EXPECT_EQ(m.text(2, 6, 16), "How many copies?");
  EXPECT_EQ(m.char_at(5, 13), marker::tagged);
}

TEST_F(FrameBrowserTest, FileKeysOpenTheirScreens) {
  // Each stops at its question, before anything reaches the disk.
  set_numbered(3);
  paint();
  m.key(key::f5);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(m.text(8, 9, 45), "Enter name of the new directory to reside in ");
  paint();
  m.key(key::alt_d);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(m.text(1, 8, 22), " DELETE  FILE?  (y/n) ");
  EXPECT_EQ(m.text(1, 51, cell_name(5, 1).size()), cell_name(5, 1));
  paint();
  m.tones.clear();
  m.key(key::alt_r);  // the listed names are not on the disk: the low chime, no window
  m.key(key::esc);
  run();
  EXPECT_EQ(m.tones.size(), 2u);
  EXPECT_EQ(m.text(9, 2, 8).find("RENAME"), std::string::npos);
}

}  // namespace
}  // namespace qv
