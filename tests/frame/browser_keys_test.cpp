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

}  // namespace
}  // namespace qv
