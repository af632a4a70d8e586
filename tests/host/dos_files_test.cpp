// The DOS file layer on a real directory: lookups, paths, drives, handles, entries.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "host/dos_fixture.h"
#include "host/posix_fs.h"

namespace qv {
namespace {

// Reads a whole file through the layer; "<error N>" when it cannot be opened.
std::string read_all(Dos& d, const char* name) {
  uint16_t h;
  if (int err = d.open(name, 0, h)) return "<error " + std::to_string(err) + ">";
  std::string s;
  uint8_t buf[64];
  uint32_t got;
  while (d.read(h, buf, sizeof buf, got) == 0 && got > 0)
    s.append(reinterpret_cast<char*>(buf), got);
  d.close(h);
  return s;
}

TEST_F(DosFixture, LookupsByAliasAnyCaseAndRealName) {
  file("Long Name.txt", "long");
  file("readme.txt", "readme");
  file("README.TXT", "upper");
  dir("My Projects");
  file("My Projects/notes.md", "notes");
  Dos& d = dos();
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      {"LONGAE~1.TXT", "long"},
      {"longae~1.txt", "long"},
      {"Long Name.txt", "long"},
      {"long name.TXT", "long"},
      {"README.TXT", "upper"},
      {"readme.txt", "readme"},
      {"READ71~1.TXT", "readme"},
      {"ReadMe.Txt", "upper"},
      {"C:\\README.TXT", "upper"},
      {"c:/readme.txt", "readme"},
      {"MYPRE2~1\\NOTES.MD", "notes"},
      {"my projects/Notes.MD", "notes"},
      {"\\.\\MYPRE2~1\\..\\MYPRE2~1\\notes.md", "notes"},
      {"NOSUCH.TXT", "<error 2>"},
      {"NOSUCH\\README.TXT", "<error 3>"},
      {"README.TXT\\X", "<error 3>"},
      {"MYPRE2~1", "<error 5>"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_all(d, c.name), c.content) << c.name;
}

// Names that differ only in case: one takes the short name, the others aliases. When
// the one with the short name goes, the others keep the names the list showed, and the
// short name of the file that went never falls to one of them (deleting it again, from
// the same list, must not take a sibling).
TEST_F(DosFixture, NamesOfCaseSiblingsStayWhenOneGoes) {
  file("Q.TXT", "upper");
  file("q.txt", "lower");
  file("q.Txt", "mixed");
  Dos& d = dos();
  std::vector<std::string> shown;
  FindRecord f;
  for (int err = d.find_first("*.*", 0, f); err == 0; err = d.find_next(f))
    shown.push_back(reinterpret_cast<const char*>(f.name));
  ASSERT_EQ(shown.size(), 3u);
  ASSERT_EQ(d.remove("Q.TXT"), 0);
  EXPECT_EQ(d.remove("Q.TXT"), 2);
  EXPECT_EQ(read_all(d, "q.txt"), "lower");
  EXPECT_EQ(read_all(d, "q.Txt"), "mixed");
  std::vector<std::string> left;
  for (const std::string& name : shown) {
    if (name == "Q.TXT") continue;
    left.push_back(read_all(d, name.c_str()));
  }
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"lower", "mixed"}));
  // A file that is its own short name, made behind the program's back beside one that
  // had that name, takes it: its host name and its DOS name mean the same file.
  dir("two");
  file("two/q.txt", "lower");
  FindRecord g;
  ASSERT_EQ(d.find_first("TWO\\*.*", 0, g), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(g.name), "Q.TXT");
  file("two/Q.TXT", "new upper");
  std::vector<std::string> now;
  for (int err = d.find_first("TWO\\*.*", 0, g); err == 0; err = d.find_next(g))
    now.push_back(std::string("TWO\\") + reinterpret_cast<const char*>(g.name));
  ASSERT_EQ(now.size(), 2u);
  for (const std::string& name : now)
    EXPECT_EQ(read_all(d, name.c_str()), name == "TWO\\Q.TXT" ? "new upper" : "lower") << name;
}

TEST_F(DosFixture, CurrentDirectoryInDosFormAndDotDotStopsAtTheRoot) {
  dir("My Projects/src/deep");
  Dos& d = dos("My Projects/src");
  std::string cwd;
  EXPECT_EQ(d.current_drive(), 2);
  ASSERT_EQ(d.current_directory(0, cwd), 0);
  EXPECT_EQ(cwd, "MYPRE2~1\\SRC");
  ASSERT_EQ(d.change_directory("deep"), 0);
  d.current_directory(3, cwd);
  EXPECT_EQ(cwd, "MYPRE2~1\\SRC\\DEEP");
  ASSERT_EQ(d.change_directory("..\\..\\..\\..\\.."), 0);
  d.current_directory(0, cwd);
  EXPECT_EQ(cwd, "");
  EXPECT_EQ(read_all(d, "..\\..\\MYPRE2~1\\SRC\\DEEP"), "<error 5>");  // still inside the drive
  EXPECT_EQ(d.change_directory("\\MYPRE2~1\\SRC"), 0);
  EXPECT_EQ(d.change_directory("\\NOSUCH"), 3);
  EXPECT_EQ(d.change_directory("C:\\"), 0);
  d.current_directory(0, cwd);
  EXPECT_EQ(cwd, "");
}

TEST_F(DosFixture, UnmappedDrivesAreNotReady) {
  file("a.txt");
  Dos& d = dos();
  int drives = 0;
  uint64_t bytes = 0;
  uint16_t h;
  FindRecord rec;
  EXPECT_EQ(d.free_space(0, bytes), 0);
  EXPECT_GT(bytes, 0u);
  EXPECT_EQ(d.free_space(4, bytes), 0x0F);  // D:
  EXPECT_EQ(d.open("D:\\A.TXT", 0, h), 0x15);
  EXPECT_EQ(d.open("1:\\A.TXT", 0, h), 0x0F);
  EXPECT_EQ(d.select_drive(3, drives), 0);
  EXPECT_EQ(drives, 26);
  EXPECT_EQ(d.current_drive(), 3);
  EXPECT_EQ(d.find_first("*.*", 0x10, rec), 0x15);
  EXPECT_EQ(d.select_drive(30, drives), 0x0F);
  EXPECT_EQ(d.current_drive(), 3);
  d.select_drive(2, drives);
  EXPECT_EQ(read_all(d, "A.TXT"), "x");
}

TEST_F(DosFixture, HandlesStartAtFiveAndRunOut) {
  file("a.txt");
  Dos& d = dos();
  std::vector<uint16_t> got;
  uint16_t h;
  int err;
  while ((err = d.open("A.TXT", 0, h)) == 0) got.push_back(h);
  EXPECT_EQ(err, 4);
  ASSERT_EQ(got.size(), 14u);
  EXPECT_EQ(got.front(), 5);
  EXPECT_EQ(got.back(), 18);
  EXPECT_EQ(d.close(6), 0);
  EXPECT_EQ(d.close(6), 6);
  EXPECT_EQ(d.close(4), 6);
  ASSERT_EQ(d.open("A.TXT", 0, h), 0);
  EXPECT_EQ(h, 6);
}

TEST_F(DosFixture, CreateWriteSeekReadRoundTrip) {
  file("old.txt", "old content here");
  Dos& d = dos();
  uint16_t h;
  uint32_t n;
  uint64_t pos;
  ASSERT_EQ(d.create("Foo.txt", 0, h), 0);
  EXPECT_FALSE(d.is_device(h));
  ASSERT_EQ(d.write(h, reinterpret_cast<const uint8_t*>("hello world"), 11, n), 0);
  EXPECT_EQ(n, 11u);
  ASSERT_EQ(d.seek(h, 0, 6, pos), 0);
  EXPECT_EQ(pos, 6u);
  uint8_t buf[16] = {};
  ASSERT_EQ(d.read(h, buf, 16, n), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), n), "world");
  ASSERT_EQ(d.seek(h, 2, 0, pos), 0);
  EXPECT_EQ(pos, 11u);
  ASSERT_EQ(d.seek(h, 1, -5, pos), 0);
  EXPECT_EQ(pos, 6u);
  EXPECT_EQ(d.seek(h, 3, 0, pos), 1);
  ASSERT_EQ(d.close(h), 0);
  EXPECT_EQ(slurp("Foo.txt"), "hello world");  // the name as typed

  ASSERT_EQ(d.create("OLD.TXT", 0, h), 0);  // the existing file, cut to nothing
  d.close(h);
  EXPECT_EQ(slurp("old.txt"), "");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/OLD.TXT"));

  ASSERT_EQ(d.open("FOO.TXT", 0, h), 0);
  EXPECT_EQ(d.write(h, buf, 1, n), 5);  // opened for reading only
  d.close(h);
  ASSERT_EQ(d.open("FOO.TXT", 1, h), 0);
  EXPECT_EQ(d.read(h, buf, 1, n), 5);                                     // opened for writing only
  ASSERT_EQ(d.write(h, reinterpret_cast<const uint8_t*>("J"), 1, n), 0);  // no truncation
  d.close(h);
  EXPECT_EQ(slurp("Foo.txt"), "Jello world");
  EXPECT_EQ(d.open("FOO.TXT", 3, h), 0x0C);
  EXPECT_EQ(d.create("BAD*.TXT", 0, h), 3);
}

TEST_F(DosFixture, DeviceNamesOpenDevices) {
  Dos& d = dos();
  uint16_t h;
  uint32_t n;
  ASSERT_EQ(d.create("nul", 0, h), 0);
  EXPECT_TRUE(d.is_device(h));
  EXPECT_EQ(d.write(h, reinterpret_cast<const uint8_t*>("abc"), 3, n), 0);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(d.close(h), 0);
  EXPECT_FALSE(std::filesystem::exists(root_ + "/nul"));
}

TEST_F(DosFixture, RemoveRenameAndAttributes) {
  file("keep.txt");
  file("victim.txt");
  file("report-67.txt", "report");
  dir("sub");
  Dos& d = dos();
  uint16_t attr;
  ASSERT_EQ(d.set_attributes("KEEP.TXT", 0x01), 0);
  ASSERT_EQ(d.get_attributes("KEEP.TXT", attr), 0);
  EXPECT_EQ(attr & 0x01, 0x01);
  EXPECT_EQ(d.remove("KEEP.TXT"), 5);
  uint16_t h;
  EXPECT_EQ(d.open("KEEP.TXT", 1, h), 5);
  EXPECT_EQ(d.create("KEEP.TXT", 0, h), 5);
  ASSERT_EQ(d.set_attributes("KEEP.TXT", 0x20), 0);
  EXPECT_EQ(d.set_attributes("KEEP.TXT", 0x02), 5);  // hidden comes from the name only
  ASSERT_EQ(d.get_attributes("SUB", attr), 0);
  EXPECT_EQ(attr, 0x10);

  EXPECT_EQ(d.remove("VICTIM.TXT"), 0);
  EXPECT_EQ(d.remove("VICTIM.TXT"), 2);
  EXPECT_EQ(d.remove("SUB"), 5);

  EXPECT_EQ(d.rename("KEEP.TXT", "D:\\KEEP.TXT"), 0x11);
  EXPECT_EQ(d.rename("KEEP.TXT", "SUB"), 5);  // the target exists
  EXPECT_EQ(d.rename("NOSUCH", "OTHER"), 2);
  // A move under the alias keeps the real name; a rename takes the typed one.
  ASSERT_EQ(d.rename("REPOA2~1.TXT", "SUB\\REPOA2~1.TXT"), 0);
  EXPECT_EQ(slurp("sub/report-67.txt"), "report");
  ASSERT_EQ(d.rename("keep.txt", "Kept.TXT"), 0);
  EXPECT_TRUE(std::filesystem::exists(root_ + "/Kept.TXT"));
  ASSERT_EQ(d.rename("KEPT.TXT", "kept.txt"), 0);  // only the case changes
  EXPECT_TRUE(std::filesystem::exists(root_ + "/kept.txt"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/Kept.TXT"));
  ASSERT_EQ(d.rename("SUB", "Moved"), 0);
  EXPECT_EQ(slurp("Moved/report-67.txt"), "report");
}

TEST_F(DosFixture, MakeAndRemoveDirectories) {
  dir("full");
  file("full/x");
  Dos& d = dos();
  ASSERT_EQ(d.make_directory("NewDir"), 0);
  EXPECT_TRUE(std::filesystem::is_directory(root_ + "/NewDir"));
  EXPECT_EQ(d.make_directory("NEWDIR"), 5);
  EXPECT_EQ(d.make_directory("NOSUCH\\X"), 3);
  EXPECT_EQ(d.remove_directory("FULL"), 5);
  ASSERT_EQ(d.change_directory("NEWDIR"), 0);
  EXPECT_EQ(d.remove_directory("\\NEWDIR"), 0x10);
  ASSERT_EQ(d.change_directory(".."), 0);
  EXPECT_EQ(d.remove_directory("NEWDIR"), 0);
  EXPECT_EQ(d.remove_directory("NEWDIR"), 3);
}

TEST_F(DosFixture, FileTimesArePackedLocalTime) {
  file("t.txt");
  file("old.txt");
  struct utimbuf old_times = {0, 0};  // 1970
  utime((root_ + "/old.txt").c_str(), &old_times);
  Dos& d = dos();
  uint16_t h, time, date;
  ASSERT_EQ(d.open("T.TXT", 2, h), 0);
  const uint16_t want_date = (21 << 9) | (2 << 5) | 3;  // 2001-02-03
  const uint16_t want_time = (4 << 11) | (5 << 5) | 3;  // 04:05:06
  ASSERT_EQ(d.set_file_time(h, want_time, want_date), 0);
  uint32_t n;
  d.write(h, reinterpret_cast<const uint8_t*>("more"), 4, n);  // the set time still holds
  ASSERT_EQ(d.close(h), 0);
  ASSERT_EQ(d.open("T.TXT", 0, h), 0);
  ASSERT_EQ(d.get_file_time(h, time, date), 0);
  EXPECT_EQ(date, want_date);
  EXPECT_EQ(time, want_time);
  d.close(h);
  struct stat st;
  stat((root_ + "/t.txt").c_str(), &st);
  EXPECT_EQ(st.st_mtime, 981173106);  // TZ=UTC in the test run
  ASSERT_EQ(d.open("OLD.TXT", 0, h), 0);
  ASSERT_EQ(d.get_file_time(h, time, date), 0);
  EXPECT_EQ(date, (1 << 5) | 1);
  EXPECT_EQ(time, 0);
  d.close(h);
}

TEST_F(DosFixture, FullDiskIsAShortWrite) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
  dir("small");
  if (mount("qv_small", (root_ + "/small").c_str(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
  Dos& d = dos("small");
  std::vector<uint8_t> data(256 * 1024, 'x');
  uint16_t h;
  uint32_t n = 0;
  int err = d.create("BIG.DAT", 0, h);
  if (err == 0) {
    err = d.write(h, data.data(), static_cast<uint32_t>(data.size()), n);
    d.close(h);
  }
  dos_.reset();
  umount((root_ + "/small").c_str());
  ASSERT_EQ(err, 0);
  EXPECT_LT(n, data.size());
  EXPECT_GT(n, 0u);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

TEST_F(DosFixture, CopyUnderAnAliasKeepsTheLongName) {
  dir("src");
  dir("dest");
  file("src/report-67.txt", "report");
  file("dest/report-142.txt", "rabbit");  // another name, whose alias clashes with it
  Dos& d = dos("src");
  uint16_t in, out, attr;
  uint32_t n;
  uint8_t buf[16];
  // The copy's steps: open the source, ask for the destination, create it, write.
  ASSERT_EQ(d.open("REPOA2~1.TXT", 0, in), 0);
  EXPECT_EQ(d.get_attributes("\\DEST\\REPOA2~1.TXT", attr), 2);  // not the rabbit
  ASSERT_EQ(d.create("\\DEST\\REPOA2~1.TXT", 0, out), 0);
  ASSERT_EQ(d.read(in, buf, sizeof buf, n), 0);
  d.write(out, buf, n, n);
  d.close(in);
  d.close(out);
  EXPECT_EQ(slurp("dest/report-67.txt"), "report");
  EXPECT_EQ(slurp("dest/report-142.txt"), "rabbit");
  // Once the program searches again, the alias means what the directory shows.
  FindRecord rec;
  d.find_first("*.*", 0, rec);
  EXPECT_EQ(read_all(d, "\\DEST\\REPOA2~1.TXT"), "rabbit");
  // A move by rename keeps the long name the same way, and meets the real name.
  EXPECT_EQ(d.rename("\\DEST\\REPOA2~2.TXT", "\\SRC\\REPOA2~2.TXT"), 5);
  ASSERT_EQ(d.make_directory("\\other"), 0);
  ASSERT_EQ(d.rename("\\DEST\\REPOA2~2.TXT", "\\OTHER\\REPOA2~2.TXT"), 0);
  EXPECT_EQ(slurp("other/report-67.txt"), "report");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/dest/report-67.txt"));
  EXPECT_EQ(slurp("src/report-67.txt"), "report");
}

TEST_F(DosFixture, CopyOverAnOlderCopyReplacesThatCopyOnly) {
  dir("src");
  dir("dest");
  file("src/report-67.txt", "new report");
  file("dest/report-67.txt", "old report");  // REPOA2~2.TXT there
  file("dest/report-142.txt", "rabbit");     // REPOA2~1.TXT there
  Dos& d = dos("src");
  uint16_t in, out, attr;
  uint64_t size;
  ASSERT_EQ(d.open("REPOA2~1.TXT", 0, in), 0);
  ASSERT_EQ(d.get_attributes("\\DEST\\REPOA2~1.TXT", attr), 0);
  // The room check opens the destination too; that must not redirect the create.
  ASSERT_EQ(d.open("\\DEST\\REPOA2~1.TXT", 0, out), 0);
  d.seek(out, 2, 0, size);
  EXPECT_EQ(size, 10u);
  d.close(out);
  ASSERT_EQ(d.create("\\DEST\\REPOA2~1.TXT", 0, out), 0);
  d.close(out);
  d.close(in);
  EXPECT_EQ(slurp("dest/report-67.txt"), "");
  EXPECT_EQ(slurp("dest/report-142.txt"), "rabbit");
}

TEST_F(DosFixture, CopyOfALowerCaseNameKeepsItsCase) {
  dir("src");
  dir("dest");
  file("src/notes.md", "new");
  file("src/todo.txt", "todo");
  file("dest/TODO.TXT", "old todo");
  Dos& d = dos("src");
  uint16_t in, out, attr;
  ASSERT_EQ(d.open("NOTES.MD", 0, in), 0);
  ASSERT_EQ(d.create("\\DEST\\NOTES.MD", 0, out), 0);
  d.close(in);
  d.close(out);
  EXPECT_TRUE(std::filesystem::exists(root_ + "/dest/notes.md"));
  EXPECT_FALSE(std::filesystem::exists(root_ + "/dest/NOTES.MD"));
  // The same name in another case is another file: the copy writes its own name beside it.
  ASSERT_EQ(d.open("TODO.TXT", 0, in), 0);
  EXPECT_EQ(d.get_attributes("\\DEST\\TODO.TXT", attr), dos_error::file_not_found);
  ASSERT_EQ(d.create("\\DEST\\TODO.TXT", 0, out), 0);
  d.close(in);
  d.close(out);
  EXPECT_EQ(slurp("dest/TODO.TXT"), "old todo");
  EXPECT_TRUE(std::filesystem::exists(root_ + "/dest/todo.txt"));
}

TEST_F(DosFixture, TypedCodePage437AndBlankNames) {
  Dos& d = dos();
  uint16_t h, attr;
  ASSERT_EQ(d.create("caf\x82.txt", 0, h), 0);  // 82h is e with acute accent
  d.close(h);
  EXPECT_TRUE(std::filesystem::exists(root_ + "/caf\xc3\xa9.txt"));
  EXPECT_EQ(d.get_attributes("CAF\x82.TXT", attr), 0);
  EXPECT_EQ(d.get_attributes("CAF_78~1.TXT", attr), 0);
  EXPECT_EQ(d.get_attributes("caf\xc3\xa9.txt", attr), 0);
  EXPECT_EQ(d.get_attributes("CAF_78~1.TXT   ", attr), 0);  // trailing blanks do not count
  // An empty list cell gives an empty name: nothing is there.
  EXPECT_EQ(d.get_attributes("", attr), 2);
  EXPECT_EQ(d.get_attributes("   ", attr), 2);
  EXPECT_EQ(d.open("", 0, h), 2);
  EXPECT_EQ(d.rename("", "X"), 2);
  EXPECT_EQ(d.remove(""), 2);
  EXPECT_EQ(d.change_directory(""), 3);
  EXPECT_EQ(d.make_directory(""), 3);
}

// A file read only never blocks a read: no data now is its end, so the print loop keeps
// looking at the keyboard.
TEST_F(DosFixture, AFileWithNoDataNowReadsAsEnded) {
  file("plain.txt", "plain");
  int fd = -1;
  ASSERT_EQ(posix::open_file(root_ + "/plain.txt", 0, fd), 0);
  EXPECT_TRUE(fcntl(fd, F_GETFL) & O_NONBLOCK);
  ::close(fd);
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0);  // a writer that has sent nothing yet
  uint8_t buf[16];
  uint32_t got = 99;
  EXPECT_EQ(posix::read_fd(ends[0], buf, sizeof buf, got), 0);
  EXPECT_EQ(got, 0u);
  ASSERT_EQ(write(ends[1], "ab", 2), 2);
  EXPECT_EQ(posix::read_fd(ends[0], buf, sizeof buf, got), 0);
  EXPECT_EQ(got, 2u);
  ::close(ends[0]);
  ::close(ends[1]);
}

// The kernel's message queue is a plain file whose reads wait for new messages. Reading
// it takes the messages waiting in it, so it is read only where the tests run as root
// (on a test machine) and in a child that a stuck read cannot hang.
TEST_F(DosFixture, TheKernelMessageQueueDoesNotHangARead) {
  if (geteuid() != 0) GTEST_SKIP() << "runs as root only: reads the kernel's message queue";
  if (access("/proc/kmsg", R_OK) != 0) GTEST_SKIP() << "no readable /proc/kmsg here";
  pid_t pid = fork();
  if (pid == 0) {
    alarm(10);
    HostDosConfig c;
    c.drives = {{2, "/proc"}};
    c.start_directory = "/proc";
    auto d = make_host_dos(c);
    uint16_t h;
    if (d->open("KMSG", 0, h) != 0) _exit(3);
    static uint8_t buf[1 << 16];
    uint32_t got = 0;
    for (int i = 0; i < 1000; ++i) {
      if (d->read(h, buf, sizeof buf, got) != 0) _exit(4);
      if (got < sizeof buf) _exit(0);
    }
    _exit(5);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the read hung (killed by signal " << WTERMSIG(status) << ")";
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "the file layer cannot open KMSG here";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace qv
