// The information line, the File and Dir pull-downs and the change-directory dialog.
#include <sys/stat.h>
#include <utime.h>

#include <ctime>

#include "console/pulldown.h"
#include "file_screen_fixture.h"

namespace qv::test {
namespace {

// Key words as the PC BIOS delivers them: scan code in the high byte, character in the low one.
// 0x2E63 is scan code 0x2E with 0x63, 'c'; the other two are 'm' and 'd'.
constexpr uint16_t kC = 0x2E63, kM = 0x326D, kD = 0x2064;

// Helpers shared by the menu and dialog tests. A test queues keys or clicks first, then runs a
// screen: run() gives true when the screen returned and false when it still waits for input, which
// leaves it open for the layout checks.
struct Navigation : FileScreenTest {
  // DOS reports the current directory without its leading backslash, and the root as an empty
  // string. Adding one gives "\\" for the root and "\\WORK" for the start directory.
  std::string cwd() {
    std::string s;
    p.dos().current_directory(0, s);
    return "\\" + s;
  }
  // Character and attribute of each cell in turn, so comparing two snapshots catches a wrong
  // colour as well as wrong text. The whole screen, rows 0 to 24 and columns 0 to 79, makes 25 *
  // 80 * 2 = 4000 bytes.
  std::vector<uint8_t> cells(int top, int left, int bottom, int right) const {
    std::vector<uint8_t> v;
    for (int row = top; row <= bottom; ++row)
      for (int col = left; col <= right; ++col)
        v.push_back(m.char_at(row, col)), v.push_back(m.attr_at(row, col));
    return v;
  }
  // Dir pull-down as the main loop opens it: the name under the cursor read first.
  bool dir(const std::string& on) {
    cursor_to(on);
    read_cursor_name(p, nullptr);
    // Both results are reset on each call, since the lambda stores them only when dir_menu
    // returns. After a run that is still waiting they hold these values and not those of an
    // earlier menu.
    chosen = DirChoice::left;
    towards = 0xFF;
    return run([this](PrintCore& q) {
      MenuExit<DirChoice> e = dir_menu(q);
      chosen = e.choice;
      towards = e.towards;
    });
  }
  DirChoice chosen = DirChoice::left;  // what the last Dir pull-down returned
  uint8_t towards = 0xFF;              // and the field it was left towards
};

// Takes calendar values as people write them, while tm counts years from 1900 and months from 0:
// December 2026 becomes tm_year 126 and tm_mon 11.
void set_mtime(const std::string& path, int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  utimbuf times{};
  // timegm reads the fields as UTC, so the stored time does not shift with the host's time zone.
  times.actime = times.modtime = timegm(&t);
  utime(path.c_str(), &times);
}

TEST_F(Navigation, InformationLine) {
  file("WORK/SMALL.TXT", std::string(56, 'x'));
  file("WORK/LARGER.TXT", std::string(100056, 'x'));
  disk.make_dir("WORK/SUB");
  set_mtime(host("WORK/SMALL.TXT"), 2026, 12, 20, 15, 7);
  start();
  // Set after start(), which rebuilds the machine. The highlight colour 0x31 differs from the
  // current attribute 0x07, so the checks can tell which of the two the line was drawn with.
  p.settings.highlite_attr = 0x31;
  p.con.cur_attr = 0x07;
  struct {
    const char* on;
    std::string text;  // row 1 from column 1
    uint8_t attr;
  } cases[] = {
      {"SMALL.TXT", "SMALL.TXT         FILE SIZE:      56    Dec.  20  2026   3:07 PM", 0x31},
      {"LARGER.TXT", "LARGER.TXT        FILE SIZE:  100056", 0x31},
      {"SUB", " DIRECTORY \xBA", 0x70},
  };
  // For each entry the colour is checked at columns 1 and 65, as the bar must be filled beyond the
  // end of a short text such as the one for SUB. The cursor must stay on the entry.
  for (const auto& c : cases) {
    cursor_to(c.on);
    int row = p.con.cur_row, col = p.con.cur_col;
    show_info_line(p);
    EXPECT_EQ(m.text(1, 1, static_cast<int>(c.text.size())), c.text) << c.on;
    EXPECT_EQ(m.attr_at(1, 1), c.attr) << c.on;
    EXPECT_EQ(m.attr_at(1, 65), c.attr) << c.on;
    EXPECT_EQ(p.con.cur_row, row);
    EXPECT_EQ(p.con.cur_col, col);
  }
  // An empty cell: no entry.
  p.con.cur_row = 20;
  // With so few entries in the list, row 20 at column 40 lies past the last one. The message comes
  // out in the current attribute 0x07 set above, not in the highlight colour.
  p.con.cur_col = 40;
  show_info_line(p);
  EXPECT_EQ(m.text(1, 1, 23), " Not a Valid Text File!");
  EXPECT_EQ(m.attr_at(1, 1), 0x07);
}

// An alias tells nothing of the file: the information line shows the file's own name in
// the name's place, cut to its tail up to the blank before "FILE SIZE:".
TEST_F(Navigation, InformationLineNamesTheFileBehindAnAlias) {
  // The name has 18 columns, the last of them blank, which leaves 17. "report-january.txt" has 18
  // characters, so it becomes "..." and its last 14. The two UTF-8 bytes of the accented e become
  // the single screen character 0x82.
  const struct {
    const char* host;
    std::string shown;  // columns 1 to 18
  } cases[] = {
      {"report-january.txt", "...rt-january.txt "},
      {"my notes.txt", "my notes.txt      "},
      {"caf\xc3\xa9 au lait.txt", "caf\x82 au lait.txt  "},
      {"readme.txt", "README.TXT        "},  // its own name upper-cased: no alias
  };
  for (const auto& c : cases) file(std::string("WORK/") + c.host, "text");
  // Upper-cases a host name to give the DOS name of a file that needs no alias. The cast to
  // unsigned char matters because UTF-8 bytes may be negative as char, which toupper does not
  // accept.
  auto dosname_of = [](std::string host) {
    for (char& ch : host) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    return host;
  };
  start();
  for (const auto& c : cases) {
    std::string alias;
    FindRecord rec;
    // Searches the directory for the DOS name of each file, so the test does not depend on how
    // aliases are formed.
    for (int err = p.dos().find_first("\\WORK\\*.TXT", 0, rec); err == 0; err = p.dos().find_next(rec)) {
      std::string got;
      const char* n = reinterpret_cast<const char*>(rec.name);
      p.dos().long_name((std::string("\\WORK\\") + n).c_str(), got);
      // Either the long name is the host name, or there is no long name and the upper-cased host
      // name is the DOS name itself, as with readme.txt and README.TXT.
      if (got == c.host || (got.empty() && dosname_of(c.host) == n)) alias = n;
    }
    ASSERT_FALSE(alias.empty()) << c.host;
    cursor_to(alias);
    show_info_line(p);
    EXPECT_EQ(m.text(1, 1, 18), c.shown) << c.host;
    // The size label must stay at column 19 whatever the length of the name before it.
    EXPECT_EQ(m.text(1, 19, 10), "FILE SIZE:") << c.host;
  }
}

// Switching the line on does not draw it, so show_info_line is called in between. Switching it off
// must blank columns 1 to 64 and return them to the normal colour.
TEST_F(Navigation, AltITogglesAndClears) {
  file("WORK/A.TXT", "abc");
  start();
  EXPECT_FALSE(info_line_on(p));
  toggle_info_line(p);
  EXPECT_TRUE(info_line_on(p));
  show_info_line(p);
  toggle_info_line(p);
  EXPECT_FALSE(info_line_on(p));
  EXPECT_EQ(m.text(1, 1, 64), std::string(64, ' '));
  EXPECT_EQ(m.attr_at(1, 40), p.settings.normal_attr);
}

// The free-space field shares row 1 with the information line: clearing the line (Alt-I
// off, or Enter on a file with the line off) draws the field again.
TEST_F(Navigation, ClearingTheInformationLineKeepsTheFreeSpaceField) {
  file("WORK/A.TXT", "abc");
  start();
  draw_free_space(p);
  const std::string field = m.text(1, 65, 14);
  // A blank field would make the comparison at the end pass without proving anything.
  ASSERT_NE(field, std::string(14, ' '));
  const uint8_t digits = m.attr_at(1, 70);
  // On, shown, off: the information line reaches column 65, where the field starts, so the field
  // has been overwritten by the time the line is cleared.
  toggle_info_line(p);
  show_info_line(p);
  toggle_info_line(p);
  EXPECT_EQ(m.text(1, 65, 14), field);
  EXPECT_EQ(m.attr_at(1, 70), digits);
  EXPECT_EQ(m.attr_at(1, 65), p.settings.highlite_attr);
}

// The menu carries nothing out itself; it returns a choice and, when left sideways, the
// neighbouring field. The cases share one machine without a new start(), so each script must end
// with the menu closed and the screen as it was.
TEST_F(Navigation, FilePullDownHandsItsChoiceToTheMainLoop) {
  file("WORK/A.TXT", "abc");
  start();
  struct {
    const char* name;
    std::function<void(HeadlessMachine&)> script;
    FileChoice chosen;
    uint8_t towards;  // 0: closed in place
  } cases[] = {
      {"C", [](HeadlessMachine& h) { h.key(kC); }, FileChoice::copy, 0},
      {"M", [](HeadlessMachine& h) { h.key(kM); }, FileChoice::move, 0},
      {"D", [](HeadlessMachine& h) { h.key(kD); }, FileChoice::delete_tagged, 0},
      {"Esc", [](HeadlessMachine& h) { h.key(key::esc); }, FileChoice::nothing, 0},
      {"Up wraps to Abort",
       [](HeadlessMachine& h) {
         // The bar opens on the first item, so one Up goes round to the last, Abort, which gives
         // the same result as Esc.
         h.keys({key::up, key::enter});
       },
       FileChoice::nothing, 0},
      {"Down to Move",
       [](HeadlessMachine& h) {
         h.keys({key::down, key::enter});
       },
       FileChoice::move, 0},
      {"Left", [](HeadlessMachine& h) { h.key(key::left); }, FileChoice::nothing, menu_pos::print},
      {"Right", [](HeadlessMachine& h) { h.key(key::right); }, FileChoice::nothing, menu_pos::gap},
      {"click on Delete", [](HeadlessMachine& h) { h.click(40, 11); }, FileChoice::delete_tagged,
       0},
      {"click between items, then Esc",
       [](HeadlessMachine& h) {
         // A click takes the column first and then the row. Row 8 holds no item, so the menu stays
         // open and needs the Esc to close.
         h.click(40, 8);
         h.key(key::esc);
       },
       FileChoice::nothing, 0},
      {"click on the left frame", [](HeadlessMachine& h) { h.click(30, 9); }, FileChoice::nothing,
       menu_pos::print},
      {"right button", [](HeadlessMachine& h) { h.click(40, 9, 1); }, FileChoice::nothing,
       0},
  };
  // One snapshot taken before the first case serves them all, so a cell left behind by one case
  // shows up at once.
  auto before = cells(0, 0, 24, 79);
  for (const auto& c : cases) {
    c.script(m);
    // The start value 0xFF is none of the expected ones, so an expected 0 must really come from
    // the menu.
    MenuExit<FileChoice> got{FileChoice::nothing, 0xFF};
    EXPECT_TRUE(run([&got](PrintCore& q) { got = file_menu(q); })) << c.name;
    EXPECT_EQ(got.choice, c.chosen) << c.name;
    EXPECT_EQ(got.towards, c.towards) << c.name;
    EXPECT_EQ(cells(0, 0, 24, 79), before) << c.name;
  }
  // The open pull-down: its tab in the menu bar and its items.
  EXPECT_FALSE(run(file_menu));
  // With no input queued the menu stays open. The box-drawing characters show the frame broken
  // open round the tab: a corner pair, six blanks, then a corner and the line going on.
  EXPECT_EQ(m.text(4, 30, 10), "\xC9\xBC      \xC8\xCD");
  EXPECT_EQ(m.text(7, 31, 23), "  [C]opy   tagged files");
  EXPECT_EQ(m.text(13, 31, 16), "  [Esc]    Abort");
  // Column 59 on the row of the Copy item carries the highlight, which shows that the bar opens
  // there and reaches across the window.
  EXPECT_EQ(m.attr_at(7, 59), p.settings.highlite_attr);
}

TEST_F(Navigation, DirPullDown) {
  disk.make_dir("WORK/SUB");
  start();
  EXPECT_FALSE(dir("SUB"));
  EXPECT_EQ(m.text(4, 45, 11), "\xC9\xCD\xCD\xBC     \xC8\xCD");
  EXPECT_EQ(m.text(6, 48, 14), "[D] change Dir");
  EXPECT_EQ(m.text(8, 48, 11), "[Esc] Abort");
  // Both ends are checked: the bar runs from column 46 to column 69 on the first item.
  EXPECT_EQ(m.attr_at(6, 46), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(6, 69), p.settings.highlite_attr);
  struct {
    const char* name;
    std::vector<uint16_t> keys;
    DirChoice chosen;
    uint8_t towards;  // 0: closed in place
  } cases[] = {
      {"Esc", {key::esc}, DirChoice::left, 0},
      {"Down, Enter: Abort", {key::down, key::enter}, DirChoice::left, 0},
      {"Down twice: back on the first item",
       {key::down, key::down, key::enter},
       DirChoice::changed,
       0},
      {"Left", {key::left}, DirChoice::left, menu_pos::drive},
      {"Right", {key::right}, DirChoice::left, menu_pos::set},
      {"D", {kD}, DirChoice::changed, 0},
  };
  for (const auto& c : cases) {
    // A fresh machine for each case, because a case that changes directory leaves the program in
    // SUB, where the next one would not find its entry.
    start();
    for (uint16_t k : c.keys) m.key(k);
    EXPECT_TRUE(dir("SUB")) << c.name;
    EXPECT_EQ(chosen, c.chosen) << c.name;
    EXPECT_EQ(towards, c.towards) << c.name;
    // The directory must agree with the returned choice: changed goes with \WORK\SUB, left with
    // \WORK.
    EXPECT_EQ(cwd(), c.chosen == DirChoice::changed ? "\\WORK\\SUB" : "\\WORK") << c.name;
  }
  // A click on an empty part of the window runs the item under the bar.
  start();
  // Column 60 on row 7, the blank row between the items on rows 6 and 8.
  m.click(60, 7);
  EXPECT_TRUE(dir("SUB"));
  EXPECT_EQ(cwd(), "\\WORK\\SUB");
}

// Changing from an entry asks nothing: the name under the cursor decides where to go. Each case
// checks where DOS ends up and that no tone sounded.
TEST_F(Navigation, ChangeDirectoryFromTheEntry) {
  disk.make_dir("WORK/A/B/C");
  disk.make_dir("WORK/SUB");
  fs::create_directory_symlink(host("WORK/SUB"), host("WORK/LINK"));
  struct {
    const char* start_in;  // relative to C:\WORK
    const char* on;
    const char* lands;
  } cases[] = {
      {"", "..", "\\"},                 // first level: the root
      {"A/B/C", "..", "\\WORK\\A\\B"},  // deeper: one up
      {"", "SUB", "\\WORK\\SUB"},
      {"", "LINK", "\\WORK\\LINK"},  // a link to a directory is entered like one
  };
  for (const auto& c : cases) {
    start();
    // "A/B/C" becomes \WORK\A\B\C before the change. An empty start_in stays in \WORK, where
    // start() has already painted the list.
    if (*c.start_in) {
      std::string s = std::string("\\WORK\\") + c.start_in;
      for (char& ch : s)
        if (ch == '/') ch = '\\';
      ASSERT_EQ(p.dos().change_directory(s.c_str()), 0);
      // start() painted \WORK, so the list must be painted again for the cursor to find an entry
      // of the new directory.
      paint();
    }
    m.key(kD);
    EXPECT_TRUE(dir(c.on));
    EXPECT_EQ(cwd(), c.lands) << c.on << " from " << c.start_in;
    EXPECT_TRUE(m.tones.empty()) << c.on;
  }
}

// On a file there is no directory to enter, so the same menu item opens a dialog for the path. A
// path that is refused sounds the low chime and leaves the program in \WORK.
TEST_F(Navigation, ChangeDirectoryToATypedPath) {
  disk.make_dir("WORK/SUB");
  disk.make_dir("OTHER");
  file("WORK/A.TXT", "x");
  struct {
    const char* typed;
    const char* lands;
    bool chime;
  } cases[] = {
      {"\\", "\\", false},
      {"OTHER", "\\OTHER", false},  // counts from the root
      {"\\WORK\\SUB\\", "\\WORK\\SUB", false},
      {"NOWHERE", "\\WORK", true},
      {"C:\\OTHER", "\\WORK", true},
  };
  for (const auto& c : cases) {
    start();
    m.key(kD);
    // Queued behind the D key, so the text reaches the dialog that D opens.
    m.type(c.typed);
    m.key(key::enter);
    EXPECT_TRUE(dir("A.TXT")) << c.typed;  // a file: the dialog asks
    EXPECT_EQ(cwd(), c.lands) << c.typed;
    EXPECT_EQ(low_chime(), c.chime) << c.typed;
  }
}

TEST_F(Navigation, TypedPathDialogStaysInItsWindowAndCancels) {
  file("WORK/A.TXT", "x");
  start();
  m.key(kD);
  // Five characters more than the field takes, and no Enter, so the dialog stays open to be looked
  // at.
  m.type(std::string(70, 'x'));
  EXPECT_FALSE(dir("A.TXT"));
  EXPECT_EQ(m.text(21, 1, 18), "  Enter new path: ");
  EXPECT_EQ(m.text(22, 1, 66), std::string(65, 'x') + " ");  // 65 characters at most
  // The right frame must still stand after the surplus characters.
  EXPECT_EQ(m.char_at(22, 79), 0xBA);
  start();
  auto before = cells(0, 0, 24, 79);
  m.keys({kD, key::esc});
  EXPECT_TRUE(dir("A.TXT"));
  EXPECT_EQ(cwd(), "\\WORK");
  EXPECT_EQ(chosen, DirChoice::changed);  // the main loop rescans after the item
  EXPECT_EQ(cells(0, 0, 24, 79), before);
}

TEST_F(Navigation, DirectoryThatVanishedAsksForAPath) {
  disk.make_dir("WORK/GONE");
  start();
  // Removed after the list was painted, so the cell still shows a directory. The change fails, the
  // dialog asks for a path instead, and the queued Esc cancels it.
  fs::remove(host("WORK/GONE"));
  m.keys({kD, key::esc});
  EXPECT_TRUE(dir("GONE"));
  EXPECT_EQ(cwd(), "\\WORK");
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// The drive list has letters in column 43 of rows 7 to 23, 17 rows at most, and the helpers find
// the bar by its colour in column 33.
struct DriveDialogTest : Navigation {
  void SetUp() override {
    Navigation::SetUp();
    disk.make_dir("DDRIVE");
    // Drives count from 0 for A, so 3 is D. A test that changes the machine calls start() again
    // with the same map.
    start({{3, disk.at("DDRIVE")}});  // D: mapped, every other letter but C: not
  }
  // The letter on the highlighted row of the list, or 0.
  char bar_letter() {
    for (int row = 7; row <= 23; ++row)
      if (m.attr_at(row, 33) == p.settings.highlite_attr)
        return static_cast<char>(m.char_at(row, 43));
    return 0;
  }
  int bar_row() {
    for (int row = 7; row <= 23; ++row)
      if (m.attr_at(row, 33) == p.settings.highlite_attr) return row;
    return -1;
  }
  // The rows of the side frames whose colour is not the frame's.
  std::string frame_rows_off_colour() {
    // Lists each wrong cell as "row:column ", so a failure says where the bar or a scrolled row
    // ran into the frame. An empty string means both sides are intact.
    std::string off;
    for (int row = 5; row <= 23; ++row)
      for (int col : {32, 55})
        if (m.attr_at(row, col) != p.settings.normal_attr)
          off += std::to_string(row) + ":" + std::to_string(col) + " ";
    return off;
  }
};

TEST_F(DriveDialogTest, Layout) {
  EXPECT_FALSE(run(drive_dialog));
  EXPECT_EQ(m.text(4, 32, 18), "\xC9\xCD\xCD\xCD\xCD\xCD\xBC         \xC8\xCD");
  EXPECT_EQ(m.text(5, 33, 21), "Enter letter of Drive");
  EXPECT_EQ(m.text(6, 33, 21).substr(0, 2), "[~");
  // The field has the cursor colour with the top bit cleared, which is the blink bit of a text
  // attribute.
  EXPECT_EQ(m.attr_at(6, 33), p.settings.cursor_attr & 0x7F);
  EXPECT_EQ(m.text(7, 43, 2), "A:");
  // Rows 7 to 23 are 17 rows, so the first page runs from A to Q.
  EXPECT_EQ(m.text(23, 43, 2), "Q:");
  EXPECT_EQ(m.char_at(24, 32), 0xC8);  // 26 drives: the window runs to row 24
  EXPECT_EQ(bar_letter(), 'A');
  EXPECT_EQ(frame_rows_off_colour(), "");
}

// The bar opens on A and not on the current drive, which is why the scripts count from A. Leaving
// in any way must keep C, drive 2.
TEST_F(DriveDialogTest, ChoosingAndLeaving) {
  struct {
    const char* name;
    std::function<void(HeadlessMachine&)> script;
    DriveChoice chosen;
    uint8_t towards;  // 0: closed in place
    int drive;  // current afterwards (0 = A)
  } cases[] = {
      {"letter of a mapped drive", [](HeadlessMachine& h) { h.key(0x2064); }, DriveChoice::chosen, 0,
       3},
      {"Down three times, Enter",
       [](HeadlessMachine& h) {
         h.keys({key::down, key::down, key::down, key::enter});
       },
       DriveChoice::chosen, 0, 3},
      {"Esc", [](HeadlessMachine& h) { h.key(key::esc); }, DriveChoice::left, 0, 2},
      {"Left", [](HeadlessMachine& h) { h.key(key::left); }, DriveChoice::left, menu_pos::gap, 2},
      {"Right", [](HeadlessMachine& h) { h.key(key::right); }, DriveChoice::left, menu_pos::dir, 2},
      {"right button", [](HeadlessMachine& h) { h.click(40, 6, 1); }, DriveChoice::left, 0, 2},
      {"Enter field",
       [](HeadlessMachine& h) {
         // Two steps down reach C, and the click on the Enter field takes it: the choice counts as
         // made although the drive stays 2.
         h.keys({key::down, key::down});
         h.click(50, 6);
       },
       DriveChoice::chosen, 0, 2},
      {"down arrow three times, Enter",
       [](HeadlessMachine& h) {
         // Each click on the down arrow moves the bar one row: A, B, C, D.
         for (int i = 0; i < 3; ++i) h.click(35, 6);
         h.key(key::enter);
       },
       DriveChoice::chosen, 0, 3},
      {"up arrow from E:, then the gap beside it",
       [](HeadlessMachine& h) {
         // Four steps reach E and the click at column 41 goes back to D. The click at column 44
         // hits the gap and must not move the bar, so Enter takes D, drive 3.
         h.keys({key::down, key::down, key::down, key::down});
         h.click(41, 6);
         h.click(44, 6);
         h.key(key::enter);
       },
       DriveChoice::chosen, 0, 3},
  };
  for (const auto& c : cases) {
    // The cases that choose D change the current drive, so each begins on a new machine with C
    // current.
    start({{3, disk.at("DDRIVE")}});
    c.script(m);
    MenuExit<DriveChoice> got{DriveChoice::left, 0xFF};
    EXPECT_TRUE(run([&got](PrintCore& q) { got = drive_dialog(q); })) << c.name;
    EXPECT_EQ(got.choice, c.chosen) << c.name;
    EXPECT_EQ(got.towards, c.towards) << c.name;
    EXPECT_EQ(p.dos().current_drive(), c.drive) << c.name;
  }
}

// E is not mapped, so DOS stays on C. The error text is looked for in the recorded screens because
// it has left the screen when the dialog returns.
TEST_F(DriveDialogTest, UnmappedLetterIsRefused) {
  watch_pauses();
  m.key(0x1265);  // e
  DriveChoice got = DriveChoice::left;
  EXPECT_TRUE(run([&got](PrintCore& q) { got = drive_dialog(q).choice; }));
  EXPECT_TRUE(seen_text("  Drive Error "));
  EXPECT_TRUE(low_chime());
  EXPECT_EQ(p.dos().current_drive(), 2);
  EXPECT_EQ(got, DriveChoice::chosen);  // the main loop rescans the drive it is back on
}

TEST_F(DriveDialogTest, TheListScrollsAndWraps) {
  // 17 steps from A reach R, one more than the 17 rows hold. The list scrolls by one, so B is on
  // row 7 and the bar on the last row.
  for (int i = 0; i < 17; ++i) m.key(key::down);
  EXPECT_FALSE(run(drive_dialog));
  EXPECT_EQ(bar_letter(), 'R');
  EXPECT_EQ(bar_row(), 23);
  EXPECT_EQ(m.text(7, 43, 2), "B:");
  EXPECT_EQ(frame_rows_off_colour(), "");  // the scrolled list stays inside the frame
  start({{3, disk.at("DDRIVE")}});
  // Up from A goes round to Z, and the last 17 letters, J to Z, fill the window.
  m.key(key::up);
  EXPECT_FALSE(run(drive_dialog));
  EXPECT_EQ(bar_letter(), 'Z');
  EXPECT_EQ(bar_row(), 23);
  EXPECT_EQ(m.text(7, 43, 2), "J:");
  start({{3, disk.at("DDRIVE")}});
  m.keys({key::up, key::down});  // from Z: back to A on row 7
  EXPECT_FALSE(run(drive_dialog));
  EXPECT_EQ(bar_letter(), 'A');
  EXPECT_EQ(bar_row(), 7);
  EXPECT_EQ(m.text(23, 43, 2), "Q:");
}

TEST_F(DriveDialogTest, EightDrivesWrapBothWays) {
  // Eight drives fit without scrolling. Up from A goes to H on row 7 + 7 = 14, and the window
  // closes right below on row 15.
  p.session.logical_drives = 8;
  m.key(key::up);
  EXPECT_FALSE(run(drive_dialog));
  EXPECT_EQ(bar_letter(), 'H');
  EXPECT_EQ(bar_row(), 14);
  EXPECT_EQ(m.char_at(15, 32), 0xC8);
  start({{3, disk.at("DDRIVE")}});
  // Set again because start() has rebuilt the machine.
  p.session.logical_drives = 8;
  // Eight steps through eight drives end where they began, on A.
  for (int i = 0; i < 8; ++i) m.key(key::down);
  EXPECT_FALSE(run(drive_dialog));
  EXPECT_EQ(bar_letter(), 'A');
  EXPECT_EQ(bar_row(), 7);
}

TEST_F(DriveDialogTest, HeldDownFieldRepeats) {
  m.mouse_move(35, 6);
  m.mouse_button(0, true);
  // The press and four moves on the same spot keep the button down for five polls, which takes the
  // bar from A to F.
  for (int i = 0; i < 4; ++i) m.mouse_move(35, 6);
  m.mouse_button(0, false);
  EXPECT_FALSE(run(drive_dialog));
  EXPECT_EQ(bar_letter(), 'F');  // five polls with the button down
}

}  // namespace
}  // namespace qv::test
