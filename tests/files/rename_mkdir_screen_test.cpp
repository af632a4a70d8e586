// Rename (Alt-R) and make directory (F5) on a real tree: their prompts and refusals.
#include "files/file_screen_fixture.h"

namespace qv::test {
namespace {

using RenameScreen = FileScreenTest;

// A refusal must sound the low chime and leave both files as they were; a rename must be silent
// and carry the contents along. Each case states where the contents "a" are found afterwards.
TEST_F(RenameScreen, RenamesWithinAndAcrossDirectoriesAndRefusesTheRest) {
  disk.make_dir("WORK/SUB");
  const struct {
    const char* typed;
    bool done;
    const char* now_at;  // where the file is afterwards
  } cases[] = {
      {"new.txt", true, "WORK/new.txt"},
      {"OTHER.TXT", false, "WORK/a.txt"},  // exists
      {"a*b.txt", false, "WORK/a.txt"},
      {"", false, "WORK/a.txt"},
      {"SUB\\MOVED.TXT", true, "WORK/SUB/MOVED.TXT"},
      {"D:\\X.TXT", false, "WORK/a.txt"},  // another drive
  };
  for (const auto& k : cases) {
    // The tree is put back before each case, since an earlier one may have renamed a.txt to
    // new.txt or moved it into SUB.
    fs::remove_all(host("WORK/SUB"));
    disk.make_dir("WORK/SUB");
    fs::remove(host("WORK/new.txt"));
    file("WORK/a.txt", "a");
    file("WORK/other.txt", "other");
    start();
    cursor_to("A.TXT");
    m.tones.clear();
    m.type(k.typed);
    m.key(key::enter);
    // Starts as the opposite of the expected result, so the check passes only if rename_entry's
    // own result was stored.
    bool renamed = !k.done;
    ASSERT_TRUE(run([&renamed](PrintCore& q) { renamed = rename_entry(q); })) << k.typed;
    EXPECT_EQ(renamed, k.done) << k.typed;
    EXPECT_EQ(low_chime(), !k.done) << k.typed;
    EXPECT_EQ(bytes(k.now_at), "a") << k.typed;
    EXPECT_EQ(bytes("WORK/other.txt"), "other") << k.typed;
  }
}

TEST_F(RenameScreen, PromptShowsDirectoriesAndEscKeepsTheName) {
  disk.make_dir("WORK/DOCS");
  start();
  cursor_to("DOCS");
  m.type("NEWDOCS");
  // No Enter is queued, so the prompt stays open with the old name on row 10 and the typed one on
  // row 11, both marked as directories.
  EXPECT_FALSE(run([](PrintCore& q) { rename_entry(q); }));  // waits for Enter
  EXPECT_EQ(m.text(9, 2, 8), " RENAME ");
  EXPECT_EQ(m.text(10, 2, 12), "<DIR> DOCS> ");
  EXPECT_EQ(m.text(11, 2, 13), "<DIR> NEWDOCS");
  start();
  cursor_to("DOCS");
  m.tones.clear();
  m.type("X");
  m.key(key::esc);
  bool renamed = true;
  ASSERT_TRUE(run([&renamed](PrintCore& q) { renamed = rename_entry(q); }));
  EXPECT_TRUE(fs::is_directory(host("WORK/DOCS")));
  // Esc is no error: unlike a refused name it makes no sound, but it does return false.
  EXPECT_TRUE(m.tones.empty());
  EXPECT_FALSE(renamed);
}

TEST_F(RenameScreen, AnEmptyCellOnlyChimes) {
  start();
  // The list is nearly empty, so this cell shows no entry. The run ends without a single key
  // queued, which shows that no prompt was opened.
  p.con.cur_row = 20;
  p.con.cur_col = 66;
  ASSERT_TRUE(run([](PrintCore& q) { rename_entry(q); }));
  EXPECT_TRUE(low_chime());
}

using MakeDirScreen = FileScreenTest;

TEST_F(MakeDirScreen, MakesTypedDirectoryUpToTwentyCharacters) {
  start();
  m.key('x');  // typed before the window: flushed, not taken
  m.mouse_move(40, 12);
  m.type("A Long Name Of 20 ch+");  // the 21st character is not taken
  m.key(key::enter);
  bool made = false;
  ASSERT_TRUE(run([&made](PrintCore& q) { made = make_directory(q); }));
  // The name begins with A and ends after "ch": neither the early x nor the 21st character got in.
  EXPECT_TRUE(fs::is_directory(host("WORK/A Long Name Of 20 ch")));
  EXPECT_TRUE(made);
}

TEST_F(MakeDirScreen, ShowsWhereAndRefusesAnExistingName) {
  // The deepest directory DOS allows: 63 characters, 66 with "C:\\".
  std::string deep = "WORK", dos_deep = "\\WORK";
  // Each level adds 13 characters, a backslash and an 8.3 name: 5 + 4 * 13 + 7 = 64 with the
  // leading backslash, or 63 without it. One string holds the host path, the other the DOS path.
  for (int i = 0; i < 4; ++i) {
    deep += "/LEVEL" + std::to_string(i) + "XY.ABC";
    dos_deep += "\\LEVEL" + std::to_string(i) + "XY.ABC";
  }
  deep += "/LEVEL5";
  dos_deep += "\\LEVEL5";
  disk.make_dir(deep);
  disk.make_dir(deep + "/THERE");
  start();
  ASSERT_EQ(p.dos().change_directory(dos_deep.c_str()), 0);
  m.mouse_move(40, 12);
  // The existing directory is THERE, so the lower-case name must be refused as the same one.
  m.type("there");
  m.key(key::enter);
  EXPECT_FALSE(run([](PrintCore& q) { make_directory(q); }));  // waits for a key
  EXPECT_EQ(m.text(8, 9, 45), "Enter name of the new directory to reside in ");
  // The window is 64 columns wide and the path has 66 characters, so it shows "..." and the last
  // 61. Column 73 beside it must still hold the frame.
  const std::string where = m.text(9, 9, 64);
  EXPECT_EQ(where.substr(0, 3), "...") << "the path is cut to its window";
  EXPECT_EQ(where.substr(61), "EL5");
  EXPECT_EQ(m.char_at(9, 73), 0xBA);
  EXPECT_EQ(m.text(12, 9, 34), " Can not make the directory: there");
  EXPECT_TRUE(low_chime());
  m.mouse_move(40, 12);
  m.type("there");
  // The x is the key the refusal waits for; with it queued the call returns, and it returns false.
  m.keys({key::enter, 'x'});
  bool made = true;
  ASSERT_TRUE(run([&made](PrintCore& q) { made = make_directory(q); }));
  EXPECT_FALSE(made);
}

}  // namespace
}  // namespace qv::test
