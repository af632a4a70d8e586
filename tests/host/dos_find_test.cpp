// Find first / find next over a real directory: names, aliases, attributes, masks.
#include <sys/stat.h>

#include <chrono>
#include <cstring>

#include "host/dos_fixture.h"

namespace qv {
namespace {

using Names = std::set<std::string>;

TEST_F(DosFixture, ListsShortNamesUpperCaseAndAliasesTheRest) {
  file("readme.txt");
  file("Makefile");
  file("long file name.text");
  file("archive.tar.gz");
  file("bad\xff.txt");
  file(".hidden");
  dir("src");
  dir(".git");
  dos();
  EXPECT_EQ(listing("*.*", 0),
            (Names{"README.TXT", "MAKEFILE", "LONG83~1.TEX", "ARCH98~1.GZ", "BAD_7F~1.TXT"}));
  EXPECT_EQ(listing("*.*", 0x10),
            (Names{"README.TXT", "MAKEFILE", "LONG83~1.TEX", "ARCH98~1.GZ", "BAD_7F~1.TXT", "SRC"}));
  EXPECT_EQ(listing("*.TXT", 0), (Names{"README.TXT", "BAD_7F~1.TXT"}));
  EXPECT_EQ(listing("SRC\\*.*", 0x10), (Names{".", ".."}));
  EXPECT_EQ(listing("C:/*.GZ", 0), (Names{"ARCH98~1.GZ"}));
}

TEST_F(DosFixture, FindRecordFields) {
  file("abc.txt", "12345");
  dir("sub");
  // Starting in SUB makes *.* list a subdirectory, and makes ..\ABC.TXT below lead back to the
  // file in the root.
  dos("sub");
  FindRecord rec;
  // Filling the name with blanks first shows how much a search writes: "." and its NUL take bytes
  // 0 and 1, so byte 5 must still be a blank.
  std::memset(rec.name, ' ', sizeof rec.name);
  ASSERT_EQ(dos_->find_first("*.*", 0x10, rec), 0);
  // A subdirectory lists "." then ".." with attribute 10h; the blanks behind stay.
  EXPECT_STREQ(reinterpret_cast<char*>(rec.name), ".");
  EXPECT_EQ(rec.attr, 0x10);
  EXPECT_EQ(rec.name[5], ' ');
  ASSERT_EQ(dos_->find_next(rec), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(rec.name), "..");
  EXPECT_EQ(dos_->find_next(rec), 0x12);
  ASSERT_EQ(dos_->find_first("..\\ABC.TXT", 0, rec), 0);
  EXPECT_EQ(rec.size, 5u);
  EXPECT_EQ(rec.attr & 0x11, 0);  // a normal writable file
  // An existing directory without a match gives 12h (no more files); a missing directory gives 3
  // (path not found).
  EXPECT_EQ(dos_->find_first("*.NONE", 0, rec), 0x12);
  EXPECT_EQ(dos_->find_first("NOSUCH\\*.*", 0, rec), 3);
}

TEST_F(DosFixture, ReadOnlyFilesAndTheRootHasNoDots) {
  file("locked.txt");
  chmod((root_ + "/locked.txt").c_str(), 0444);
  dos();
  FindRecord rec;
  ASSERT_EQ(dos_->find_first("*.*", 0x10, rec), 0);
  EXPECT_STREQ(reinterpret_cast<char*>(rec.name), "LOCKED.TXT");
  EXPECT_EQ(rec.attr & 0x01, 0x01);
  // Directories were asked for, yet the one file ends the search: the root of a drive has no "."
  // or ".." entry.
  EXPECT_EQ(dos_->find_next(rec), 0x12);
}

TEST_F(DosFixture, SpecialEntriesNeitherListNorBlock) {
  file("plain.txt");
  ASSERT_EQ(mkfifo((root_ + "/pipe").c_str(), 0666), 0);
  dos();
  // 16h asks for hidden, system and directory entries together, and the pipe still does not
  // appear. Asked for by name, it does exist, with the system attribute 04h.
  EXPECT_EQ(listing("*.*", 0x16), Names{"PLAIN.TXT"});
  uint16_t h = 0, attr = 0;
  // No writer exists: a blocking open would hang here.
  EXPECT_EQ(dos_->open("PIPE", 0, h), 5);
  EXPECT_EQ(dos_->open("PIPE", 2, h), 5);
  EXPECT_EQ(dos_->create("PIPE", 0, h), 5);
  ASSERT_EQ(dos_->get_attributes("PIPE", attr), 0);
  EXPECT_EQ(attr, 0x04);
}

TEST_F(DosFixture, ManyEntriesScanFastAndStayStable) {
  for (int i = 0; i < 900; ++i) file("a long file name number " + std::to_string(i) + ".txt");
  dos();
  auto start = std::chrono::steady_clock::now();
  Names first = listing("*.*", 0x10);
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
  // The set drops duplicates, so a count of 900 also proves that no two files share an alias. The
  // time is only recorded, never held to a limit.
  EXPECT_EQ(first.size(), 900u);
  EXPECT_EQ(listing("*.*", 0), first);  // the same aliases on every scan
  RecordProperty("scan_ms", std::to_string(ms.count()));
  std::printf("900 entries scanned in %.2f ms\n", ms.count());
}

// A search for directories alone passes over the files the directory read shows, and
// still finds every directory, a link to one included, with its own fields.
TEST_F(DosFixture, DirectoriesOnlySearchSkipsFilesAndKeepsEveryDirectory) {
  for (int i = 0; i < 50; ++i) file("file" + std::to_string(i) + ".txt");
  file("long name of a file.text");
  dir("sub");
  dir("another directory");
  dir(".git");
  ASSERT_EQ(symlink((root_ + "/sub").c_str(), (root_ + "/linked").c_str()), 0);
  dos();
  FindRecord rec;
  rec.only_directories = true;
  Names dirs;
  for (int err = dos_->find_first("*.*", dos_attr::directory, rec); err == 0;
       err = dos_->find_next(rec)) {
    EXPECT_EQ(rec.attr, dos_attr::directory) << rec.name;
    dirs.insert(reinterpret_cast<const char*>(rec.name));
  }
  EXPECT_EQ(dirs, (Names{"SUB", "ANOT2A~1", "LINKED"}));
  Names all = listing("*.*", dos_attr::directory);
  EXPECT_EQ(all.size(), 51u + dirs.size());
  for (const std::string& d : dirs) EXPECT_EQ(all.count(d), 1u) << d;
}

TEST_F(DosFixture, ChangesMadeBehindTheLayerShowInTheNextSearch) {
  file("one.txt");
  dos();
  EXPECT_EQ(listing("*.*", 0), Names{"ONE.TXT"});
  file("two.txt");  // at once: the directory time may not have moved yet
  EXPECT_EQ(listing("*.*", 0), (Names{"ONE.TXT", "TWO.TXT"}));
  uint16_t attr;
  file("three.txt");
  EXPECT_EQ(dos_->get_attributes("THREE.TXT", attr), 0);
  usleep(150 * 1000);  // let the listing settle, so it is kept
  EXPECT_EQ(listing("*.*", 0).size(), 3u);
  std::filesystem::remove(root_ + "/one.txt");
  EXPECT_EQ(listing("*.*", 0), (Names{"THREE.TXT", "TWO.TXT"}));
  // A lookup by name must notice the removal as well: 2 is file not found.
  EXPECT_EQ(dos_->get_attributes("ONE.TXT", attr), 2);
}

TEST_F(DosFixture, UnreadableDirectoryFailsTheSearch) {
  dir("closed");
  file("closed/inside.txt");
  chmod((root_ + "/closed").c_str(), 0311);  // enter but not read
  // The layer is built before as_nobody forks, so the child inherits it ready made and only its
  // user differs.
  Dos& d = dos();
  if (geteuid() != 0) {
    FindRecord rec;
    EXPECT_EQ(d.find_first("CLOSED\\*.*", 0x10, rec), 5);
    return;
  }
  // Root reads every directory; check as an unprivileged user instead.
  int code = as_nobody([&] {
    FindRecord rec;
    int err = d.find_first("CLOSED\\*.*", 0x10, rec);
    int cd = d.change_directory("\\CLOSED");
    // The child can report only through its exit code: 0 when both calls failed with 5 (access
    // denied), otherwise 1.
    return err == 5 && cd == 5 ? 0 : 1;
  });
  if (code < 0) GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace qv
