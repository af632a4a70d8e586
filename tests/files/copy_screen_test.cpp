// The copy and move screen on a real tree: the prompt, the per-file questions and
// windows, Esc, the same-file refusals and the full-disk notice.
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_screen_fixture.h"
#include "support/small_disk.h"

namespace qv::test {
namespace {

// copy_to() queues the path and the answers, then runs the screen. It returns false when the
// screen is still waiting after the last key, which lets a test inspect a prompt or question while
// it is shown. To see a later stage, a test calls start() again and supplies the answer.
class CopyScreen : public FileScreenTest {
 protected:
  // Runs copy (or move) with typed as the destination and then the answers, each given
  // while the screen waits (a key typed ahead is read and dropped between files).
  bool copy_to(const std::string& typed, std::initializer_list<uint16_t> answers = {},
               bool move = false) {
    m.type(typed);
    m.key(key::enter);
    for (uint16_t k : answers) press({k});
    CopyKind kind = move ? CopyKind::move : CopyKind::copy;
    // outcome is assigned only when copy_files() returns, so it belongs to the latest run only
    // after a copy_to() that gave true.
    return run([this, kind](PrintCore& q) { outcome = copy_files(q, kind); });
  }
  CopyOutcome outcome;  // what the last copy_to met
  size_t entries(const std::string& rel) const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(host(rel)), {}));
  }
};

TEST_F(CopyScreen, PromptFieldKeepsLongPathsInsideItsWindow) {
  file("WORK/a.txt", "a");
  start();
  // Taken before the window opens: column 72 will hold its frame, and the seven cells after it
  // must not change.
  const std::string under = m.text(16, 72, 8);
  m.type(std::string(70, 'x'));
  EXPECT_FALSE(run([](PrintCore& q) { copy_files(q, CopyKind::copy); }));  // still waiting for Enter
  EXPECT_EQ(m.text(15, 26, 22), "Enter path to copy to:");
  // The visible part runs from column 26 to 71. It shows the last 45 characters in columns 26 to
  // 70 and leaves 71 blank for the cursor, just inside the frame at 72.
  EXPECT_EQ(m.text(16, 26, 46), std::string(45, 'x') + " ");  // 65 taken, the tail shown
  EXPECT_EQ(m.char_at(16, 72), 0xBA) << "the frame stays";
  EXPECT_EQ(m.text(16, 73, 7), under.substr(1));
  EXPECT_EQ(m.cursor_col, 71);
  start();
  EXPECT_FALSE(run([](PrintCore& q) { copy_files(q, CopyKind::move); }));
  EXPECT_EQ(m.text(15, 26, 28), "Enter path to move files to:");
}

TEST_F(CopyScreen, CancelOrAnEmptyLineCopiesNothing) {
  file("WORK/a.txt", "a");
  disk.make_dir("DEST");
  start();
  tag("A.TXT");
  const std::string before = m.dump();
  for (uint16_t k : {key::esc, key::enter}) {
    m.key(k);
    ASSERT_TRUE(run([](PrintCore& q) { copy_files(q, CopyKind::copy); }));
    // Comparing the whole screen shows that the prompt window was removed completely. The second
    // key therefore starts from the same picture as the first.
    EXPECT_EQ(m.dump(), before);
  }
  EXPECT_EQ(entries("DEST"), 0u);
  EXPECT_TRUE(tagged("A.TXT"));
}

TEST_F(CopyScreen, CopiesTaggedFilesUntagsThemAndPutsTheCursorBack) {
  file("WORK/a.txt", "alpha");
  file("WORK/b.txt", std::string(20000, 'b'));
  file("WORK/c.txt", "not tagged");
  disk.make_dir("DEST");
  start();
  tag("A.TXT");
  tag("B.TXT");
  // The cursor is put on a file that takes no part in the copy, so its return to this cell cannot
  // be a side effect of handling the tagged files.
  cursor_to("C.TXT");
  auto [row, col] = cell_of("C.TXT");
  // Typed in lower case and without a backslash, the path still leads to \DEST beside WORK, not to
  // a directory inside WORK.
  ASSERT_TRUE(copy_to("dest"));
  EXPECT_EQ(bytes("DEST/a.txt"), "alpha");
  EXPECT_EQ(bytes("DEST/b.txt"), std::string(20000, 'b'));
  EXPECT_FALSE(fs::exists(host("DEST/c.txt")));
  EXPECT_FALSE(tagged("A.TXT"));
  EXPECT_FALSE(tagged("B.TXT"));
  EXPECT_EQ(p.con.cur_row, row);
  EXPECT_EQ(p.con.cur_col, col);
  EXPECT_EQ(m.attr_at(row, col), p.settings.cursor_attr);
  EXPECT_FALSE(outcome.listing_changed) << "a copy only untags";
  EXPECT_FALSE(outcome.disk_full);
}

TEST_F(CopyScreen, RunningLineAndOverwriteQuestion) {
  file("WORK/a.txt", "new");
  disk.make_dir("DEST");
  file("DEST/a.txt", "old");
  start();
  tag("A.TXT");
  // No answer is queued, so the run stops at the question with both the running line and the
  // question on screen.
  EXPECT_FALSE(copy_to("\\DEST"));
  EXPECT_EQ(m.text(2, 3, 24), "Copying to: \\DEST\\A.TXT ");
  EXPECT_EQ(m.text(6, 9, 30), " File Exist!  Overwrite? (y/n)");
  start();
  tag("A.TXT");
  ASSERT_TRUE(copy_to("\\DEST", {'Y'}));
  EXPECT_EQ(bytes("DEST/a.txt"), "new");
}

TEST_F(CopyScreen, TwentyFilesAnsweredNoAskTwentyQuestionsAndStayTagged) {
  disk.make_dir("DEST");
  for (int i = 0; i < 20; ++i) {
    std::string n = "F" + std::to_string(i) + ".TXT";
    file("WORK/" + n, "new");
    file("DEST/" + n, "old");
  }
  start();
  for (int i = 0; i < 20; ++i) tag("F" + std::to_string(i) + ".TXT");
  m.type("\\DEST");
  m.key(key::enter);
  // Exactly twenty answers are supplied. A further question would leave the run waiting, and a
  // missing one would leave a key in the script.
  for (int i = 0; i < 20; ++i) press({'n'});
  ASSERT_TRUE(run([](PrintCore& q) { copy_files(q, CopyKind::copy); })) << "more than twenty questions";
  EXPECT_TRUE(m.script_empty()) << "fewer than twenty questions";
  for (int i = 0; i < 20; ++i) {
    std::string n = "F" + std::to_string(i) + ".TXT";
    EXPECT_EQ(bytes("DEST/" + n), "old");
    EXPECT_TRUE(tagged(n));
  }
  // Declining an overwrite is the user's choice and not an error, so no chime sounds.
  EXPECT_FALSE(low_chime());
}

TEST_F(CopyScreen, NeverOntoItselfWhateverNameTheDestinationHas) {
  file("WORK/a.txt", "precious");
  disk.make_dir("OTHER");
  ASSERT_EQ(link(host("WORK/a.txt").c_str(), host("OTHER/a.txt").c_str()), 0);
  ASSERT_EQ(symlink(host("WORK").c_str(), host("HERE").c_str()), 0);
  const char* typed[] = {"work", "\\WORK\\", "C:WORK", "\\HERE", "D:", "\\OTHER", "\\.\\WORK"};
  // A move is tried as well as a copy, because replacing a file with itself and then removing the
  // source could lose the only data.
  for (bool move : {false, true}) {
    for (const char* t : typed) {
      start({{3, host("HERE")}});  // D: is the same directory under another letter
      int drives = 0;              // D: holds the start directory most closely: go back to C:\WORK
      ASSERT_EQ(p.dos().select_drive(2, drives), 0);
      ASSERT_EQ(p.dos().change_directory("\\WORK"), 0);
      // The drive and directory have changed since start(), so the listing is painted again before
      // A.TXT is looked up and tagged.
      paint();
      tag("A.TXT");
      watch_pauses();
      // Cleared for each destination, so that the refusal shown for the previous one cannot
      // satisfy the check below.
      seen.clear();
      ASSERT_TRUE(copy_to(t, {}, move)) << t;
      EXPECT_TRUE(seen_text("Cannot copy file to itself!")) << t << (move ? " move" : " copy");
      EXPECT_TRUE(low_chime()) << t;
      EXPECT_EQ(bytes("WORK/a.txt"), "precious") << t;
      EXPECT_EQ(bytes("OTHER/a.txt"), "precious") << t;
    }
  }
}

TEST_F(CopyScreen, MoveRenamesAndReplacesOnlyWhenAsked) {
  file("WORK/a.txt", "moved");
  file("WORK/b.txt", "kept here");
  disk.make_dir("DEST");
  file("DEST/b.txt", "kept there");
  start();
  tag("A.TXT");
  tag("B.TXT");
  watch_pauses();
  // One answer serves two tagged files: A.TXT has no counterpart in DEST and moves without a
  // question, so the 'n' goes to B.TXT.
  ASSERT_TRUE(copy_to("\\DEST", {'n'}, true));
  EXPECT_TRUE(seen_text("Moving  to: \\DEST\\B.TXT"));
  EXPECT_EQ(bytes("DEST/a.txt"), "moved");
  EXPECT_FALSE(fs::exists(host("WORK/a.txt")));
  EXPECT_EQ(bytes("WORK/b.txt"), "kept here");
  EXPECT_EQ(bytes("DEST/b.txt"), "kept there");
  // One file that left WORK is enough to set this, even though the other was declined.
  EXPECT_TRUE(outcome.listing_changed);
  start();
  tag("B.TXT");
  ASSERT_TRUE(copy_to("\\DEST", {'y'}, true));
  EXPECT_EQ(bytes("DEST/b.txt"), "kept here");
  EXPECT_FALSE(fs::exists(host("WORK/b.txt")));
  EXPECT_EQ(entries("DEST"), 2u);
}

TEST_F(CopyScreen, NamesThatDifferOnlyInCaseAreEachTheirOwnFile) {
  const std::vector<std::pair<std::string, std::string>> files = {
      {"A.txt", "upper"}, {"a.txt", "lower"}, {"README.TXT", "READ"}, {"readme.txt", "read"}};
  for (bool move : {false, true}) {
    // Both directories are rebuilt for each pass, since the copy pass fills DEST and the move pass
    // empties WORK.
    fs::remove_all(host("WORK"));
    fs::remove_all(host("DEST"));
    disk.make_dir("WORK");
    disk.make_dir("DEST");
    for (auto& [name, text] : files) file("WORK/" + name, text);
    start();
    // The files are tagged by their place in the list, as the plain names do not tell the case
    // siblings apart.
    for (int row = kFirstListRow; row <= kLastListRow; ++row) {  // ".." takes no tag
      p.con.cur_row = row;
      p.con.cur_col = kFirstCellCol;
      toggle_tag(p);
    }
    watch_pauses();
    seen.clear();
    // With no answers queued, an overwrite question would leave the run waiting and fail here.
    // That would happen if A.txt and a.txt were taken for the same destination.
    ASSERT_TRUE(copy_to("\\DEST", {}, move)) << "no question asked, none answered";
    EXPECT_FALSE(seen_text("File Exist!"));
    for (auto& [name, text] : files) EXPECT_EQ(bytes("DEST/" + name), text) << name;
    EXPECT_EQ(entries("DEST"), 4u);
    EXPECT_EQ(entries("WORK"), move ? 0u : 4u);
  }
}

TEST_F(CopyScreen, AFileThisRunWroteIsNeverReplacedByALaterOne) {
  // b.txt there leads to a.txt there, which the run writes first: the kind of meeting a
  // file system that folds case gives two names that differ only in case.
  file("WORK/a.txt", "first");
  file("WORK/b.txt", "second");
  disk.make_dir("DEST");
  // The link points at nothing until A.TXT has been copied. After that, B.TXT's destination
  // resolves to the file this run has just written.
  ASSERT_EQ(symlink("a.txt", host("DEST/b.txt").c_str()), 0);
  start();
  tag("A.TXT");
  tag("B.TXT");
  watch_pauses();
  // The 'y' would agree to an overwrite if that question were asked. The checks below make sure
  // that the run reports the taken name instead and that "first" survives.
  ASSERT_TRUE(copy_to("\\DEST", {'y'}));
  EXPECT_TRUE(seen_text("Name taken by a file just copied!"));
  EXPECT_FALSE(seen_text("File Exist!"));
  EXPECT_TRUE(low_chime());
  EXPECT_EQ(bytes("DEST/a.txt"), "first");
  EXPECT_TRUE(fs::is_symlink(host("DEST/b.txt")));
  EXPECT_FALSE(tagged("A.TXT"));
  EXPECT_TRUE(tagged("B.TXT"));
}

TEST_F(CopyScreen, SourceErrorsOfferTheNextFile) {
  file("WORK/a.txt", "a");
  file("WORK/b.txt", "b");
  disk.make_dir("DEST");
  start();
  tag("A.TXT");
  tag("B.TXT");
  // Removed after tagging, so the list still offers a name that the host no longer has.
  fs::remove(host("WORK/a.txt"));  // vanished after it was listed
  EXPECT_FALSE(copy_to("\\DEST"));
  EXPECT_EQ(m.text(2, 3, 37), "Can't find file! [N]ext file   [Q]uit");
  file("WORK/c.txt", "c");
  start();
  tag("B.TXT");
  tag("C.TXT");
  fs::remove(host("WORK/b.txt"));
  // N passes over the missing B.TXT and goes on to C.TXT. B.TXT keeps its tag because it was not
  // copied.
  ASSERT_TRUE(copy_to("\\DEST", {'N'}));
  EXPECT_EQ(bytes("DEST/c.txt"), "c");
  EXPECT_FALSE(fs::exists(host("DEST/b.txt")));
  EXPECT_TRUE(tagged("B.TXT"));
  start();
  tag("C.TXT");
  fs::remove(host("WORK/c.txt"));
  // Q ends the run from the same window, and copy_files() returns normally.
  ASSERT_TRUE(copy_to("\\DEST", {'q'}));
}

// The windows over rows 1 to 3 give back what was there: the free-space field too.
TEST_F(CopyScreen, ErrorWindowsGiveBackTheFreeSpaceField) {
  file("WORK/a.txt", "a");
  // \NOSUCH leads to the write-error window and \WORK to the refusal to copy a file to itself, so
  // both kinds are checked.
  for (const char* typed : {"\\NOSUCH", "\\WORK"}) {
    start();
    draw_free_space(p);
    auto row1 = [this] {
      std::vector<uint16_t> cells;
      // Each cell is packed with the character in the low byte and the attribute above it, so a
      // change of colour alone also counts as a difference.
      for (int col = 0; col < 80; ++col) cells.push_back(m.char_at(1, col) | m.attr_at(1, col) << 8);
      return cells;
    };
    const auto before = row1();
    tag("A.TXT");
    watch_pauses();
    ASSERT_TRUE(copy_to(typed, {'x'})) << typed;
    EXPECT_EQ(row1(), before) << typed;
  }
}

// A source that opens but cannot be read (a kernel file behind a link) is the source's
// error, not the destination's: the source-error window names it, and nothing is left.
TEST_F(CopyScreen, ASourceThatCannotBeReadShowsTheSourceError) {
  struct stat st {};
  if (stat("/proc/self/mem", &st) != 0) GTEST_SKIP() << "no /proc here";
  // The link gives the unreadable file a place in the WORK listing, so it can be tagged like any
  // other file.
  ASSERT_EQ(symlink("/proc/self/mem", host("WORK/mem.txt").c_str()), 0);
  disk.make_dir("DEST");
  start();
  tag("MEM.TXT");
  EXPECT_FALSE(copy_to("\\DEST"));  // waits for N or Q
  EXPECT_EQ(m.text(2, 3, 32), "Read error! [N]ext file   [Q]uit");
  // Not even an empty file may remain, although the source opened and failed only when it was
  // read.
  EXPECT_EQ(entries("DEST"), 0u);
}

TEST_F(CopyScreen, DestinationsThatCannotTakeTheFile) {
  file("WORK/a.txt", "a");
  file("WORK/plain", "a file");
  // Where shown is set, the window must still be waiting when the keys run out. Where it is
  // nullptr, the run must end without a key and sound the low chime.
  const struct {
    const char* typed;
    bool move;
    const char* shown;  // nullptr: the chime alone
  } cases[] = {
      {"\\NOSUCH", false, "WRITE ERROR!  Disk in drive? "},
      {"\\WORK\\PLAIN", false, "WRITE ERROR!  Disk in drive? "},
      {"\\NOSUCH", true, nullptr},
      {"C:\\A:B", false, nullptr},
  };
  for (const auto& k : cases) {
    start();
    tag("A.TXT");
    watch_pauses();
    if (k.shown) {
      EXPECT_FALSE(copy_to(k.typed, {}, k.move)) << k.typed << " waits for a key";
      EXPECT_EQ(m.text(2, 3, static_cast<int>(std::string(k.shown).size())), k.shown) << k.typed;
    } else {
      ASSERT_TRUE(copy_to(k.typed, {}, k.move)) << k.typed;
      EXPECT_TRUE(low_chime()) << k.typed;
    }
    EXPECT_EQ(bytes("WORK/a.txt"), "a") << k.typed;
    EXPECT_TRUE(tagged("A.TXT")) << k.typed;
  }
  // The two entries are a.txt and plain, so no failed attempt left a file in WORK.
  EXPECT_EQ(std::distance(fs::directory_iterator(host("WORK")), {}), 2);
}

TEST_F(CopyScreen, EscBetweenFilesEndsTheRun) {
  file("WORK/a.txt", "a");
  file("WORK/b.txt", "b");
  disk.make_dir("DEST");
  start();
  tag("A.TXT");
  tag("B.TXT");
  m.type("\\DEST");
  m.keys({key::enter, 'x', key::esc});  // typed ahead: x is dropped before A.TXT
  ASSERT_TRUE(run([](PrintCore& q) { copy_files(q, CopyKind::copy); }));
  // One waiting key is dropped before A.TXT, so Esc is not met until that file is done. A.TXT is
  // therefore complete, while B.TXT is never started and keeps its tag.
  EXPECT_EQ(bytes("DEST/a.txt"), "a");
  EXPECT_FALSE(fs::exists(host("DEST/b.txt")));
  EXPECT_TRUE(tagged("B.TXT"));
}

TEST_F(CopyScreen, FullDiskKeepsEveryByteAndEndsWithTheNotice) {
  disk.make_dir("SMALL");
  SmallDisk small(host("SMALL"), 64 * 1024);
  if (!small.mounted()) GTEST_SKIP() << small.why_not();
  file("WORK/big.bin", std::string(200 * 1024, 'B'));
  file("WORK/tiny.txt", "tiny");
  file("SMALL/big.bin", std::string(30 * 1024, 'o'));
  // Four passes: copy and move, each with and without an old big.bin on the small disk. The source
  // has 200 KB and the disk 64 KB, so it cannot fit even if the old 30 KB were given up.
  for (bool exists : {false, true}) {
    for (bool move : {false, true}) {
      if (!exists) fs::remove(host("SMALL/big.bin"));
      start();
      tag("BIG.BIN");
      tag("TINY.TXT");
      watch_pauses();
      seen.clear();
      ASSERT_TRUE(copy_to("\\SMALL", {'y'}, move));
      EXPECT_TRUE(seen_text(move ? "No room to move file!" : "No room to copy file!"));
      EXPECT_EQ(bytes("WORK/big.bin"), std::string(200 * 1024, 'B'));
      if (exists) {
        EXPECT_EQ(bytes("SMALL/big.bin"), std::string(30 * 1024, 'o'));
      }
      // TINY.TXT comes after the file that did not fit, so its arrival shows that a full disk does
      // not end the run.
      EXPECT_EQ(bytes("SMALL/tiny.txt"), "tiny") << "a later file still goes";
      EXPECT_TRUE(tagged("BIG.BIN"));
      // A successful move took tiny.txt out of WORK, so it is written again for the next pass.
      if (move) file("WORK/tiny.txt", "tiny");
      fs::remove(host("SMALL/tiny.txt"));
      EXPECT_EQ(std::distance(fs::directory_iterator(host("SMALL")), {}), exists ? 1 : 0)
          << "no partial or temporary file";
      if (!exists) {
        // The success of TINY.TXT must not clear the flag, because the caller uses it to decide on
        // the closing notice.
        EXPECT_TRUE(outcome.disk_full) << "kept after the later file's success";
        press({'x'});
        ASSERT_TRUE(run([](PrintCore& q) { disk_full_notice(q); }));
        EXPECT_TRUE(seen_text(" DISK FULL! Save not complete."));
      }
      // Puts back the old file that the passes without it removed, so the passes with exists set
      // find their 30 KB in place.
      file("SMALL/big.bin", std::string(30 * 1024, 'o'));
    }
  }
}

}  // namespace
}  // namespace qv::test
