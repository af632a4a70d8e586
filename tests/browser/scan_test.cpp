// Scanning a real directory: the two passes, the sort, the table's limit and failed scans.
#include <cstdlib>

#include "support/browser_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST_F(DosBrowserTest, DirectoriesComeFirstWithDotAndDotDotLeading) {
  dir("WORK/ZETA");
  dir("WORK/ALPHA");
  file("WORK/B.TXT");
  file("WORK/A.TXT");
  file("WORK/.hidden");
  build();
  m.set_time(DateTime{2020, 1, 1, 3, 12, 0, 0, 0});  // nothing was written on that day
  restart();
  ASSERT_EQ(p.files.entry_count, 6);
  // directories_end is the index of the first file: the two dot entries, ALPHA and ZETA take 0 to
  // 3. The host's .hidden is not listed, which leaves six entries.
  EXPECT_EQ(p.files.directories_end, 4);
  std::vector<std::string> got;
  for (int i = 0; i < 6; ++i) got.push_back(name(i));
  EXPECT_EQ(got, (std::vector<std::string>{".", "..", "ALPHA", "ZETA", "A.TXT", "B.TXT"}));
  // Directories show in highlite_attr with their marker; "." carries the root label.
  EXPECT_EQ(m.char_at(7, 13), marker::directory);
  EXPECT_EQ(m.attr_at(7, 1), p.settings.highlite_attr);
  EXPECT_EQ(m.text(5, 1, 11), ".  ROOT    ");
  // The cell shows the ROOT label after the dot, but the name read back from it must be the dot
  // alone.
  read_cursor_name(p, nullptr);
  EXPECT_STREQ(reinterpret_cast<char*>(p.browser.cursor_name), ".");
  EXPECT_EQ(m.char_at(9, 13), marker::plain);
  EXPECT_EQ(m.text(0, 22, 8), "C:\\WORK ");
  EXPECT_EQ(m.attr_at(0, 22), p.settings.mark_attr);
}

TEST_F(DosBrowserTest, TheRootListsNoDotEntriesAndNoRootLabel) {
  file("ROOTFILE.TXT");
  shape.start = "";
  build();
  restart();
  EXPECT_EQ(name(0), "WORK");
  EXPECT_EQ(cell_name(5, 1), "WORK");
  EXPECT_EQ(cell_name(6, 1), "ROOTFILE.TXT");
}

TEST_F(DosBrowserTest, OddHostNamesArriveAsAliasesThatOpen) {
  file("WORK/my report.txt");
  file("WORK/a.b.c");
  file("WORK/caf\xC3\xA9.txt");
  file("WORK/two\nlines");
  build();
  restart();
  ASSERT_EQ(p.files.entry_count, 6);
  // The dot entries take rows 5 and 6, so the four files fill rows 7 to 10. Moving cur_row picks
  // the cell that read_cursor_name reads, and opening that name shows that the alias leads back to
  // a file.
  for (int row = 7; row < 11; ++row) {
    p.con.cur_row = row;
    read_cursor_name(p, nullptr);
    const char* n = reinterpret_cast<const char*>(p.browser.cursor_name);
    // Twelve is the longest 8.3 name: eight characters, the dot and three more.
    EXPECT_LE(std::strlen(n), 12u);
    uint16_t h = 0;
    EXPECT_EQ(p.dos().open(n, 0, h), 0) << n;
    p.dos().close(h);
  }
}

TEST_F(DosBrowserTest, TheTableStopsAt853EntriesAndPagesThroughThem) {
  for (int i = 0; i < 900; ++i) file("WORK/" + numbered(i), "");
  build();
  restart();
  EXPECT_EQ(p.files.entry_count, kMaxEntries);
  EXPECT_FALSE(p.files.scan_failed);
  EXPECT_EQ(m.text(4, 1, 11), "[~Page Dn~]");
  // A page holds 114 entries, so seven turns pass 7 * 114 = 798 of them and show the eighth page,
  // with the last 55. One more turn wraps to the first page.
  for (int page = 1; page < 8; ++page) next_page(p);
  EXPECT_EQ(cell_name(5, 1), name(7 * kPageEntries));
  EXPECT_EQ(p.browser.paint_counter, kMaxEntries);
  next_page(p);
  EXPECT_EQ(cell_name(5, 1), ".");
}

TEST_F(DosBrowserTest, AFileWrittenTodayShowsInTodaysColourAndTagsAsSuch) {
  file("WORK/NEW.TXT");
  file("WORK/OLD.TXT");
  // Forty days back puts OLD.TXT on another date than NEW.TXT, whose own date becomes the
  // program's today below.
  fs::last_write_time(disk.at("WORK/OLD.TXT"), fs::last_write_time(disk.at("WORK/OLD.TXT")) -
                                                      std::chrono::hours(24 * 40));
  build();
  // The program's today is the file's day.
  m.set_time(test::day_of_file(disk.at("WORK/NEW.TXT")));
  restart();
  ASSERT_EQ(cell_name(7, 1), "NEW.TXT");
  EXPECT_EQ(m.char_at(7, 13), marker::today);
  EXPECT_EQ(m.attr_at(7, 1), p.settings.today_attr);
  EXPECT_EQ(m.attr_at(7, 13), p.settings.today_attr);
  EXPECT_EQ(m.char_at(8, 13), marker::plain);
  p.con.cur_row = 7;
  // toggle_tag returns the new state, true for tagged. The marker tagged_today remembers that the
  // file is today's, so the second toggle can go back to today instead of plain.
  EXPECT_TRUE(toggle_tag(p));
  EXPECT_EQ(m.char_at(7, 13), marker::tagged_today);
  paint_cell_state(p);
  EXPECT_EQ(m.attr_at(7, 1), p.settings.mark_attr);
  EXPECT_FALSE(toggle_tag(p));
  EXPECT_EQ(m.char_at(7, 13), marker::today);
}

TEST_F(DosBrowserTest, AVanishedDirectoryFallsBackToTheRootAndStopsThere) {
  file("KEEP.TXT");
  build();
  // The directory goes only after build(), so the program is already in it when the first scan
  // fails. That scan moves to the root and asks for another, which succeeds there.
  fs::remove_all(disk.at("WORK"));
  EXPECT_EQ(restart(), ScanOutcome::read_again);
  EXPECT_TRUE(p.files.scan_failed);
  EXPECT_FALSE(m.tones.empty());  // the low chime
  std::string dir;
  p.dos().current_directory(0, dir);
  EXPECT_EQ(dir, "");
  EXPECT_EQ(restart(), ScanOutcome::done);
  EXPECT_FALSE(p.files.scan_failed);
  EXPECT_EQ(cell_name(5, 1), "KEEP.TXT");
}

TEST_F(DosBrowserTest, AScanThatFailsWhereItStartedTriesTheRootOnceThenStays) {
  file("WORK/A.TXT");
  build();
  // The directory in this mask exists neither in WORK nor in the root, so the second scan fails
  // too. It must answer done with scan_failed still set; read_again each time would keep a caller
  // scanning forever.
  std::strcpy(reinterpret_cast<char*>(p.settings.file_mask), "NOSUCH\\*.*");
  EXPECT_EQ(restart(), ScanOutcome::read_again);
  EXPECT_TRUE(p.files.scan_failed);
  std::string dir;
  p.dos().current_directory(0, dir);
  EXPECT_EQ(dir, "");
  EXPECT_EQ(restart(), ScanOutcome::done);
  EXPECT_TRUE(p.files.scan_failed);
}

TEST_F(DosBrowserTest, AnUnreadableRootAsksForNoEndlessRescans) {
  shape.start = "";
  build();
  fs::remove_all(disk.path());
  // In the root there is nowhere left to fall back to, so the first failure already gives done.
  EXPECT_EQ(restart(), ScanOutcome::done);
  EXPECT_TRUE(p.files.scan_failed);
  EXPECT_EQ(p.files.entry_count, 0);
}

TEST_F(DosBrowserTest, AMaskWithoutTerminatorIsBoundedToItsField) {
  file("WORK/A.TXT");
  build();
  // No zero byte is left to end the mask, so the scan has to stop at the field's size. Nothing
  // matches, which counts as an empty list and not as a failed scan.
  std::memset(p.settings.file_mask, 'X', sizeof p.settings.file_mask);
  restart();
  EXPECT_EQ(p.files.entry_count, 0);
  EXPECT_FALSE(p.files.scan_failed);
}

TEST_F(DosBrowserTest, FreeSpaceShowsEightPlacesAndKeepsTheFigureOnABadDrive) {
  restart();
  std::string field = m.text(1, 69, 8);
  EXPECT_EQ(m.attr_at(1, 69), p.settings.mark_attr);
  EXPECT_NE(field.find_first_of("0123456789"), std::string::npos) << field;
  EXPECT_NE(field[7], ' ');  // the last four places show their zeros
  int drives = 0;
  p.dos().select_drive(5, drives);  // F: is not mapped
  // Earlier tones are dropped so that the four counted next, two for each chime, come from
  // draw_free_space alone.
  m.tones.clear();
  draw_free_space(p);
  EXPECT_EQ(m.tones.size(), 4u);  // the low chime twice
  EXPECT_EQ(m.text(1, 69, 8), field);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST_F(DosBrowserTest, DirectoriesSortByNameEvenInTheExtensionSort) {
  dir("WORK/ZDIR.A");
  dir("WORK/ADIR.B");
  file("WORK/X.B");
  file("WORK/Y.A");
  build();
  p.settings.sort_mode = 1;
  p.settings.sort_key_length = 3;
  restart();
  std::vector<std::string> got;
  for (int i = 0; i < p.files.entry_count; ++i) got.push_back(name(i));
  // By extension ZDIR.A would lead ADIR.B, but directories go by name. The files do follow the
  // extension, so Y.A comes before X.B.
  EXPECT_EQ(got, (std::vector<std::string>{".", "..", "ADIR.B", "ZDIR.A", "Y.A", "X.B"}));
  EXPECT_EQ(p.settings.sort_key_length, 3);  // the directories' key was only borrowed
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

struct DeepDirectoryTest : DosBrowserTest {
  DeepDirectoryTest() : DosBrowserTest("WORK/SUBDIR01/SUBDIR02/SUBDIR03") {}
};

// The junction above the bar is frame, not path: redrawing the bar (as F2 and a click on
// the margin figures do) must not cut a letter out of a path that reaches it.
TEST_F(DeepDirectoryTest, RedrawingTheBarKeepsALongPathWhole) {
  restart();
  // These 34 characters run from column 22 to column 55 and so cross column 38, the junction's
  // place.
  const std::string path = "C:\\WORK\\SUBDIR01\\SUBDIR02\\SUBDIR03";
  EXPECT_EQ(m.text(0, 22, static_cast<int>(path.size())), path);
  draw_menu_bar(p);
  EXPECT_EQ(m.text(0, 22, static_cast<int>(path.size())), path);
  EXPECT_EQ(m.attr_at(0, 38), p.settings.mark_attr);
}

TEST_F(DosBrowserTest, AShortPathLeavesTheJunctionAboveTheBar) {
  restart();
  draw_menu_bar(p);
  // Seven characters end at column 28, short of column 38, so the junction stays there in the
  // frame's normal colour.
  EXPECT_EQ(m.text(0, 22, 7), "C:\\WORK");
  EXPECT_EQ(m.char_at(0, 38), 0xCB);
  EXPECT_EQ(m.attr_at(0, 38), p.settings.normal_attr);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

struct DeepBrowserTest : DosBrowserTest {
  DeepBrowserTest()
      : DosBrowserTest("AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG") {}
};

// A path longer than the title's room shows as "..." and its tail inside the frame: the
// current directory's own name is always visible.
TEST_F(DeepBrowserTest, TheTitleShowsTheTailOfADeepPath) {
  restart();
  const std::string path = "C:\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG";
  ASSERT_GT(path.size(), 57u);
  // The title has 57 places, columns 22 to 78. The path is 65 long, so three dots and its last 54
  // characters fill them, and the first 11, the drive and the A directory, give way.
  EXPECT_EQ(m.text(0, 22, 57), "..." + path.substr(path.size() - 54));
  draw_menu_bar(p);
  EXPECT_EQ(m.text(0, 22, 57), "..." + path.substr(path.size() - 54));
  EXPECT_EQ(m.char_at(0, 79), 0x20) << "column 79 is the frame's";
}

}  // namespace
}  // namespace qv
