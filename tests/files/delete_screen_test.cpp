// Deleting on a real tree: the tagged delete with its question, progress and count, and
// Alt-D on the entry under the cursor with its marker.
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_screen_fixture.h"

namespace qv::test {
namespace {

using DeleteScreen = FileScreenTest;

// Three files are tagged and one of them is read-only, so the count must be 3 - 1 = 2. On the
// host, removing a file depends on the rights of its directory and not on the file's own mode, so
// RO.TXT survives only if the program itself honours the read-only state.
TEST_F(DeleteScreen, TaggedDeleteCountsWhatWentAndSkipsReadOnlyFiles) {
  file("WORK/a.txt", "a");
  file("WORK/b.txt", "b");
  file("WORK/ro.txt", "ro");
  file("WORK/keep.txt", "untagged");
  chmod(host("WORK/ro.txt").c_str(), 0444);
  start();
  for (const char* n : {"A.TXT", "B.TXT", "RO.TXT"}) tag(n);
  // Taken after tagging and before the delete, as the delete draws its question and progress over
  // the top rows and has to put them back.
  const std::string row1 = m.row_text(1);
  // The question, the progress line and the count are each gone again by the end of the run, so
  // the screens must be recorded from before it starts.
  watch_pauses();
  press({'y'});
  ASSERT_TRUE(run([](PrintCore& q) { delete_tagged(q); }));
  EXPECT_TRUE(seen_text("DELETE ALL OF THE MARK FILES !! (y/n)"));
  EXPECT_TRUE(seen_text(" DELETING FILE ...RO.TXT Press [Esc] to abort"));
  EXPECT_TRUE(seen_text("    2 File(s) Deleted."));
  EXPECT_FALSE(fs::exists(host("WORK/a.txt")));
  EXPECT_FALSE(fs::exists(host("WORK/b.txt")));
  EXPECT_EQ(bytes("WORK/ro.txt"), "ro");
  EXPECT_EQ(bytes("WORK/keep.txt"), "untagged");
  EXPECT_EQ(m.attr_at(5, 1), p.settings.cursor_attr) << "the cursor bar is back";
  EXPECT_EQ(m.row_text(1), row1) << "rows 1-4 come back";
}

// start() rebuilds the machine but leaves the tree alone. The files written once here serve three
// runs, which works because the first two must delete nothing.
TEST_F(DeleteScreen, NoOrEscDeletesNothingAndEscStopsBetweenFiles) {
  file("WORK/a.txt", "a");
  file("WORK/b.txt", "b");
  for (uint16_t k : {uint16_t('n'), key::esc}) {
    start();
    tag("A.TXT");
    press({k});
    ASSERT_TRUE(run([](PrintCore& q) { delete_tagged(q); }));
    EXPECT_EQ(bytes("WORK/a.txt"), "a");
  }
  start();
  tag("A.TXT");
  tag("B.TXT");
  watch_pauses();
  m.keys({'y', 'x', key::esc});  // typed ahead: x is dropped at A.TXT, Esc stops at B.TXT
  ASSERT_TRUE(run([](PrintCore& q) { delete_tagged(q); }));
  // A.TXT is gone because x is not Esc. The count below is therefore 1 of the 2 tagged files, and
  // it is shown even though the run was stopped.
  EXPECT_FALSE(fs::exists(host("WORK/a.txt")));
  EXPECT_EQ(bytes("WORK/b.txt"), "b");
  EXPECT_TRUE(seen_text("    1 File(s) Deleted."));
}

// The cases run one after another on a single painted list, so each must leave the cursor and row
// 1 as the next one needs them.
TEST_F(DeleteScreen, AltDOnEveryKindOfEntry) {
  disk.make_dir("WORK/EMPTY");
  disk.make_dir("WORK/FULL");
  file("WORK/FULL/inside.txt", "inside");
  disk.make_dir("TARGET");
  file("TARGET/t.txt", "target");
  file("WORK/plain.txt", "plain");
  file("WORK/ro.txt", "ro");
  chmod(host("WORK/ro.txt").c_str(), 0444);
  file("WORK/gone.txt", "gone");
  ASSERT_EQ(symlink(host("TARGET").c_str(), host("WORK/dlink").c_str()), 0);
  ASSERT_EQ(symlink(host("TARGET/t.txt").c_str(), host("WORK/flink").c_str()), 0);
  // One flag decides four checks: a refused entry shows the message, sounds the low chime and
  // keeps its marker, while a deleted one gets the deleted marker in silence.
  const struct {
    const char* name;
    bool deleted;
  } cases[] = {
      {"EMPTY", true},   {"FULL", false},     {"..", false},   {".", false},    {"PLAIN.TXT", true},
      {"RO.TXT", false}, {"GONE.TXT", false}, {"DLINK", true}, {"FLINK", true},
  };
  start();
  fs::remove(host("WORK/gone.txt"));  // vanished after it was listed
  for (const auto& k : cases) {
    cursor_to(k.name);
    auto [row, col] = cell_of(k.name);
    // The marker sits 12 columns right of the cell's first column. It is read before the delete
    // because a refusal must leave whatever was there.
    const uint8_t marker_before = m.char_at(row, col + 12);
    watch_pauses();
    // seen_text() searches every recorded screen. Without this, the refusal shown for FULL would
    // still be found when PLAIN.TXT is checked.
    seen.clear();
    m.tones.clear();
    press({'Y'});
    ASSERT_TRUE(run([](PrintCore& q) { delete_entry(q); })) << k.name;
    EXPECT_TRUE(seen_text(" DELETE  FILE?  (y/n) ")) << k.name;
    EXPECT_EQ(seen_text("File NOT Deleted. "), !k.deleted) << k.name;
    EXPECT_EQ(m.char_at(row, col + 12), k.deleted ? marker::deleted : marker_before) << k.name;
    EXPECT_EQ(low_chime(), !k.deleted) << k.name;
    EXPECT_EQ(m.text(1, 1, 60), std::string(60, ' ')) << k.name;
    EXPECT_EQ(m.text(1, 69, 8), "99999999") << "the free space comes back";
    EXPECT_EQ(p.con.cur_row, row);
    EXPECT_EQ(p.con.cur_col, col);
  }
  EXPECT_FALSE(fs::exists(host("WORK/EMPTY")));
  EXPECT_EQ(bytes("WORK/FULL/inside.txt"), "inside");
  EXPECT_EQ(bytes("WORK/ro.txt"), "ro");
  EXPECT_FALSE(fs::exists(host("WORK/plain.txt")));
  // is_symlink looks at the link itself, whereas exists would follow it to the target.
  EXPECT_FALSE(fs::is_symlink(host("WORK/dlink")));
  EXPECT_FALSE(fs::is_symlink(host("WORK/flink")));
  EXPECT_EQ(bytes("TARGET/t.txt"), "target") << "links go, never their targets";
}

TEST_F(DeleteScreen, AltDAnsweredNoChangesNothing) {
  file("WORK/plain.txt", "plain");
  start();
  cursor_to("PLAIN.TXT");
  // The dump is taken with the cursor already on the entry, so what the question covered must be
  // fully restored for the two to match.
  const std::string before = m.dump();
  press({'n'});
  ASSERT_TRUE(run([](PrintCore& q) { delete_entry(q); }));
  EXPECT_EQ(bytes("WORK/plain.txt"), "plain");
  EXPECT_EQ(m.dump(), before);
}

}  // namespace
}  // namespace qv::test
