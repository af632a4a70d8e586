// The browser's installed key table: keys reach their entries before the browser's own,
// each entry's "then" decides how the run goes on, and the menu bar's margins field and
// the status line's inspect field run the F2 and F8 entries.
#include "support/browser_fixture.h"

namespace qv {
namespace {

struct TableCase {
  const char* name;
  uint16_t entry;    // the installed key word
  uint16_t pressed;  // the key typed
  KeyThen then;
  int result;  // run(): -1 when the browser went on until the script ended
  bool bar_painted;
};

class KeyTable : public BrowserTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(KeyTable, EntryRunsAndThenDecides) {
  const TableCase& c = GetParam();
  set_numbered(3);
  paint();
  int calls = 0;
  // The action leaves the cursor cell in another colour: a repaint puts the bar back.
  p.keys.keys = {{c.entry,
                  [&] {
                    ++calls;
                    m.video()[(5 * 80 + 1) * 2 + 1] = 0x5A;
                  },
                  c.then}};
  m.key(c.pressed);
  EXPECT_EQ(run(), c.result);
  EXPECT_EQ(calls, 1);
  if (c.result >= 0) {
    EXPECT_EQ(last_exit.restart, c.then == KeyThen::main_restart);
  }
  bool main_keep = c.then == KeyThen::main_keep_screen;
  EXPECT_EQ(p.browser.skip_repaint, main_keep);
  if (!main_keep) {
    EXPECT_EQ(m.attr_at(5, 1) == p.settings.cursor_attr, c.bar_painted);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyTable,
    ::testing::Values(
        TableCase{"loop", key::f4, key::f4, KeyThen::loop, -1, true},
        TableCase{"main", key::f4, key::f4, KeyThen::main, 0, false},
        TableCase{"loop_keep", key::f4, key::f4, KeyThen::loop_keep_screen, -1, false},
        TableCase{"main_keep", key::f4, key::f4, KeyThen::main_keep_screen, 0, false},
        TableCase{"main_restart", key::f4, key::f4, KeyThen::main_restart, 0, false},
        // Extended keys by scan code, with either prefix byte.
        TableCase{"grey_prefix", key::f4, 0x3EE0, KeyThen::main, 0, false},
        // Letters upper-cased, and the table before the browser's own command letters.
        TableCase{"lower_case", 0x2D58, 0x2D78, KeyThen::main, 0, false},
        TableCase{"alt_letter", key::alt_p, key::alt_p, KeyThen::main, 0, false},
        TableCase{"ctrl_letter", key::ctrl_p, key::ctrl_p, KeyThen::main, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// An action that says it changed the directory ends the run with a restart, whatever its
// entry's then; one that says it did not goes on as the entry says.
TEST_F(BrowserTest, AnActionThatChangedTheDirectoryRestarts) {
  for (bool changed : {true, false}) {
    set_numbered(3);
    paint();
    p.keys.keys = {{key::f4, [changed] { return changed; }, KeyThen::loop}};
    m.key(key::f4);
    EXPECT_EQ(run(), changed ? 0 : -1) << changed;
    if (changed) {
      EXPECT_TRUE(last_exit.restart);
    }
  }
}

TEST_F(BrowserTest, AKeyThatIsNotInTheTableIsTheBrowsersOwn) {
  set_numbered(3);
  paint();
  int calls = 0;
  p.keys.keys = {{key::alt_p, [&] { ++calls; }, KeyThen::main}};
  // Ctrl-P is not Alt-P: it goes back as it came; F4 is not installed and goes on.
  m.keys({key::ctrl_p, key::f4, 0x2D78});
  EXPECT_EQ(run(), 0x10);
  EXPECT_EQ(run(), 'X');
  EXPECT_EQ(calls, 0);
}

TEST_F(BrowserTest, MarginsFieldAndInspectFieldRunTheF2AndF8Entries) {
  set_numbered(3);
  paint();
  std::string log;
  p.keys.keys = {{key::f2, [&] { log += "2"; }, KeyThen::loop},
                 {key::f8, [&] { log += "8"; }, KeyThen::loop}};
  m.click(5, 3);  // the margin figures on the menu bar
  EXPECT_EQ(run(), 0);
  m.click(1, kStatusRow);  // the status line's inspect field
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(log, "28");
}

TEST_F(BrowserTest, EachTurnHookRunsEveryTurn) {
  set_numbered(3);
  paint();
  int turns = 0;
  p.keys.each_turn = [&] { ++turns; };
  m.keys({key::down, key::down});
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(turns, 3);  // two moves, then the turn that meets the script's end
}

}  // namespace
}  // namespace qv
