// The wait a printer device is given while it follows its job: shown only once it
// waits, Esc stops it, other keys do not, and the screen under it comes back.
#include <gtest/gtest.h>

#include <array>

#include "console/input.h"
#include "console/screen.h"
#include "engine_fixture.h"
#include "print/messages.h"
#include "support/screen_fixture.h"

namespace qv {
namespace {

constexpr const char* kShown = "Checking that the print server prints the job";

TEST(ServerWait, ShowsAtTheFirstWaitAndEscStopsIt) {
  test::Engine e;
  put_string_at(e.p, 2, 2, "under the notice");
  set_window(e.p, 5, 4, 20, 70);
  e.p.con.cur_attr = 0x1E;
  {
    ServerWaitNotice waiting(e.p);
    ASSERT_TRUE(e.m.flaky.job_wait);
    EXPECT_FALSE(e.m.row_text(2).find(kShown) != std::string::npos)
        << "shown before any wait: " << e.m.dump();
    e.m.mouse_move(40, 12);  // something for the headless wait to take
    EXPECT_TRUE(e.m.flaky.job_wait(100));
    EXPECT_NE(e.m.row_text(2).find(kShown), std::string::npos) << e.m.dump();
    e.m.key('x');
    e.m.key(key::enter);
    EXPECT_TRUE(e.m.flaky.job_wait(100)) << "a key other than Esc stopped the wait";
    e.m.key('x');
    e.m.key(key::esc);
    EXPECT_FALSE(e.m.flaky.job_wait(100)) << "Esc behind another key did not stop the wait";
  }
  EXPECT_FALSE(e.m.flaky.job_wait) << "the wait outlived the notice";
  EXPECT_TRUE(test::text_at(e.m, 2, 2, "under the notice")) << e.m.dump();
  const ConsoleState& c = e.p.con;
  EXPECT_EQ((std::array<int, 5>{c.win_top, c.win_left, c.win_bottom, c.win_right, c.cur_attr}),
            (std::array<int, 5>{5, 4, 20, 70, 0x1E}))
      << "the window and colour the notice found are not back";
}

TEST(ServerWait, AJobThatNeverWaitsShowsNothing) {
  test::Engine e;
  std::string before = e.m.row_text(2);
  { ServerWaitNotice waiting(e.p); }
  EXPECT_EQ(e.m.row_text(2), before);
}

}  // namespace
}  // namespace qv
