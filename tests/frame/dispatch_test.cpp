// The dispatch table: what follows each command's screen, the chaining along the menu
// bar, and the commands that look at the entry under the cursor.
#include "frame/dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "console/input.h"
#include "frame_test_util.h"

namespace qv {
namespace {

// Checks how the main loop gets from one command to the next. The table test sets the flags by
// hand, as a command's screen would leave them, and follow_up() turns them into a step and the
// next command, 0 for none. menu_position links the menus: one left sideways stores its
// neighbour's number, and follow_up() answers with that neighbour's key. Requests such as a
// changed directory restart the loop instead, and Enter goes by the kind of entry. The OnTheList
// tests put a name on the screen and let the program read it from there.
constexpr uint8_t kEsc = 0x1B, kEnter = 0x0D;

TEST(Dispatch, FollowUpTestsDecideTheNextRow) {
  using Setup = std::function<void(ScreenResult&)>;
  // A pull-down left towards pos (0: closed in place).
  auto mp = [](uint8_t pos) { return Setup([pos](ScreenResult& r) { r.towards = pos; }); };
  auto kind = [](EntryKind k) { return Setup([k](ScreenResult& r) { r.entry = k; }); };
  const LoopStep turn = LoopStep::turn, restart = LoopStep::restart, exit = LoopStep::exit;
  struct {
    uint8_t command;
    const char* what;
    Setup setup;
    LoopStep step;
    uint8_t next;
  } cases[] = {
      {'S', "repaint",
       [](ScreenResult& r) {
         r.set = SetChoice::repaint;
         r.towards = 6;
       },
       restart, 0},
      {'S', "left to Dir", mp(6), turn, 'D'},
      {'S', "right to Help", mp(8), turn, 'H'},
      {'S', "left with Esc", mp(0), turn, 0},
      {kEsc, "yes",
       [](ScreenResult& r) {
         r.quit = QuitAnswer::yes;
         r.towards = 1;
       },
       exit, 0},
      {kEsc, "no",
       [](ScreenResult& r) {
         r.quit = QuitAnswer::no;
         r.towards = 9;
       },
       turn, 0},
      {kEsc, "right to View", mp(1), turn, 'V'},
      {kEsc, "left to Help", mp(8), turn, 'H'},
      {'F', "delete", [](ScreenResult& r) { r.file = FileChoice::delete_tagged; },
       restart, 0},
      {'F', "copy, its destination cancelled",
       [](ScreenResult& r) { r.file = FileChoice::copy; }, turn, 0},
      {'F', "move, its destination cancelled",
       [](ScreenResult& r) { r.file = FileChoice::move; }, turn, 0},
      {'F', "left to Print", mp(2), turn, 'P'},
      {'F', "right to the drive dialog", mp(4), turn, 'X'},
      {'F', "Esc", mp(0), turn, 0},
      {'D', "changed",
       [](ScreenResult& r) {
         r.dir = DirChoice::changed;
         r.towards = 5;
       },
       restart, 0},
      {'D', "left to X Drive", mp(5), turn, 'X'},
      {'D', "right to Set", mp(7), turn, 'S'},
      {'D', "Esc", mp(0), turn, 0},
      {kEnter, "a file", kind(EntryKind::file), turn, 'V'},
      {kEnter, "a directory", kind(EntryKind::directory), turn, 'D'},
      {kEnter, "no entry", kind(EntryKind::none), turn, 'D'},
      {'P', "redirect", [](ScreenResult& r) { r.print = PrintChoice::redirect; }, turn,
       'R'},
      {'P', "left to View", mp(1), turn, 'V'},
      {'P', "right to File", mp(3), turn, 'F'},
      {'P', "Esc", mp(0), turn, 0},
      {'H', "left to Set", mp(7), turn, 'S'},
      {'H', "right to Quit", mp(9), turn, kEsc},
      {'H', "Esc", mp(0), turn, 0},
      {'V', "left to Quit", mp(9), turn, kEsc},
      {'V', "right to Print", mp(2), turn, 'P'},
      {'V', "Esc", mp(0), turn, 0},
      {'X', "drive changed",
       [](ScreenResult& r) {
         r.drive = DriveChoice::chosen;
         r.towards = 4;
       },
       restart, 0},
      {'X', "left to File", mp(4), turn, 'F'},
      {'X', "right to Dir", mp(6), turn, 'D'},
      {'X', "Esc", mp(0), turn, 0},
      {'Z', "not a command", mp(1), turn, 0},
      {0, "nothing", mp(1), turn, 0},
  };
  for (const auto& c : cases) {
    test::ProgramOnHeadless t;
    ScreenResult decided;
    c.setup(decided);
    t.m.key(key::esc);  // the answer to a delete's question or a copy's destination prompt
    RowResult r = follow_up(t.p, c.command, decided);
    EXPECT_EQ(r.step, c.step) << c.command << " " << c.what;
    EXPECT_EQ(r.next, c.next) << c.command << " " << c.what;
  }
}

struct OnTheList : ::testing::Test {
  OnTheList() {
    t.disk.make_dir("sub");
    t.disk.write("notes.txt", "hello\r\n");
  }
  // A list cell as the browser paints it, with the cursor on it.
  void cursor_on(const char* name) {
    uint8_t* v = t.m.video();
    for (int i = 0; i < 12; ++i) {
      char ch = i < static_cast<int>(std::strlen(name)) ? name[i] : ' ';
      v[(5 * 80 + 1 + i) * 2] = static_cast<uint8_t>(ch);
    }
    t.p.con.cur_row = 5;
    t.p.con.cur_col = 1;
  }
  test::ProgramOnHeadless t;
};

TEST_F(OnTheList, EnterChoosesViewForAFileAndDirOtherwise) {
  struct {
    const char* name;
    EntryKind kind;
    uint8_t next;
  } cases[] = {{"NOTES.TXT", EntryKind::file, 'V'},
               {"SUB", EntryKind::directory, 'D'},
               {"GONE.TXT", EntryKind::none, 'D'},
               {"", EntryKind::none, 'D'}};
  for (const auto& c : cases) {
    cursor_on(c.name);
    ScreenResult decided = open_command_screen(t.p, kEnter);
    EXPECT_EQ(decided.entry, c.kind) << c.name;
    EXPECT_EQ(follow_up(t.p, kEnter, decided).next, c.next) << c.name;
  }
}

// The drive dialog moves the pointer; a restart after it leaves the browser's place alone.
TEST_F(OnTheList, OnlyARestartAfterTheDriveDialogKeepsThePointer) {
  const uint16_t kD = 0x2064;
  struct {
    const char* what;
    uint8_t command;
    std::vector<uint16_t> keys;
    LoopStep step;
  } cases[] = {
      {"a drive chosen", 'X', {key::enter}, LoopStep::restart_pointer_kept},
      {"the dialog left", 'X', {key::esc}, LoopStep::turn},
      {"on to Dir, a directory changed", 'X', {key::right, kD, key::esc},
       LoopStep::restart_pointer_kept},
      {"Dir alone", 'D', {kD, key::esc}, LoopStep::restart},
  };
  for (const auto& c : cases) {
    cursor_on("NOTES.TXT");  // D on a file asks for a path, which Esc cancels
    for (uint16_t k : c.keys) t.m.key(k);
    EXPECT_EQ(dispatch(t.p, c.command), c.step) << c.what;
  }
}

// F5 on the help page (Help pull-down, H): a directory made there has the main loop read
// the directory once the chain along the menu bar is over.
TEST_F(OnTheList, ADirectoryMadeOnTheHelpPageRestartsAtTheChainsEnd) {
  struct {
    const char* what;
    const char* name;  // typed at the make-directory prompt; nullptr: Esc there
    std::vector<uint16_t> after;
    LoopStep step;
  } cases[] = {
      {"made, menu closed", "MADE1\r", {key::esc}, LoopStep::restart},
      {"made, on to Set, closed there", "MADE2\r", {key::left, key::esc}, LoopStep::restart},
      {"cancelled", nullptr, {key::esc}, LoopStep::turn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    cursor_on("NOTES.TXT");
    test::press(t.m, {'h', key::f5});
    if (c.name) {
      test::type(t.m, c.name);
    } else {
      test::press(t.m, {key::esc});
    }
    test::press(t.m, {key::esc});  // closes the help page
    for (uint16_t k : c.after) test::press(t.m, {k});
    EXPECT_EQ(dispatch(t.p, 'H'), c.step);
  }
  EXPECT_TRUE(t.disk.exists("MADE1"));
  EXPECT_TRUE(t.disk.exists("MADE2"));
}

// R on a file: a written file has the main loop read the directory anew.
TEST_F(OnTheList, RedirectRestartsOnlyWhenAFileWasWritten) {
  struct {
    const char* typed;
    LoopStep step;
  } cases[] = {{"R.OUT\r", LoopStep::restart}, {"\r", LoopStep::turn}};
  for (const auto& c : cases) {
    cursor_on("NOTES.TXT");
    t.m.type(c.typed);
    EXPECT_EQ(dispatch(t.p, 'R'), c.step) << c.typed;
  }
  EXPECT_EQ(t.disk.read("R.OUT"), "hello\r\n");
}

TEST_F(OnTheList, RedirectOverADirectoryOnlySaysNotAText) {
  cursor_on("SUB");
  std::vector<uint8_t> before = t.snapshot();
  uint64_t start = t.m.clock_ms();
  EXPECT_EQ(dispatch(t.p, 'R'), LoopStep::turn);
  EXPECT_EQ(t.m.tones, test::kLowChime);
  EXPECT_GE(t.m.clock_ms() - start, 900u);  // the message stays 90 hundredths
  EXPECT_EQ(t.snapshot(), before);              // and takes itself away
  EXPECT_EQ(t.p.con.cur_row, 5);
  EXPECT_EQ(t.p.con.cur_col, 1);
}

}  // namespace
}  // namespace qv
