// One file's copy or move on real directory trees: exact bytes and times, the same file
// under every name, full disks, Esc, sources that cannot be read, no handle leaks.
#include "files/copy_job.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>

#include "host/dos/dos_names.h"

#include "host/dos_fixture.h"
#include "support/small_disk.h"

namespace qv {
namespace {

// The short name the layer gives the one entry a mask finds.
std::string alias_of(Dos& d, const char* mask) {
  FindRecord rec;
  // A mask that matches nothing gives an empty string, so callers assert that the alias is not
  // empty before they build a path from it.
  return d.find_first(mask, 0, rec) == 0 ? reinterpret_cast<const char*>(rec.name) : "";
}

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Irregular data
// also makes a block that is lost, doubled or out of place show up in a plain comparison.
std::string random_bytes(size_t n, unsigned seed = 3) {
  std::mt19937 gen(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen());
  return s;
}

// Counts on the host side, not through Dos, so a leftover temporary file counts whatever its name
// is. The iterator leaves out "." and "..", so an empty directory gives 0.
size_t entries_in(const std::string& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// The whole copy as the screen runs it when every question is answered yes.
CopyStep copy_all(CopyJob& job, bool new_time = false) {
  // Expects look(), open_source() and begin() to have been called already. It steps until the
  // answer is something other than more, and calls finish() only after whole. A finish() that
  // fails comes back as write_error, so whole from here means that both the bytes and the
  // finishing succeeded.
  CopyStep s;
  while ((s = job.step()) == CopyStep::more) {
  }
  if (s == CopyStep::whole && job.finish(new_time) != 0) return CopyStep::write_error;
  return s;
}

// Every test starts with WORK and DEST side by side under root_. The jobs name their source
// relative to WORK and their destination from the root of the drive.
class CopyJobTest : public DosFixture {
 protected:
  void SetUp() override {
    DosFixture::SetUp();
    dir("work");
    dir("dest");
  }
  Dos& work() { return dos("work"); }
};

TEST_F(CopyJobTest, CopiesExactBytesAndTimeThroughStepsOfTheBuffersUnit) {
  // Two full units and five bytes over: the first two steps return more, and the third, which
  // handles the last five bytes, returns whole.
  const std::string data = random_bytes(CopyJob::kStepBytes * 2 + 5);
  file("work/data.bin", data);
  // An odd number of nanoseconds shows whether the time is carried over in full. Passed through a
  // DOS time stamp, which counts in units of two seconds, it would be lost.
  struct timespec t[2] = {{1234567890, 987654321}, {1234567890, 987654321}};
  utimensat(AT_FDCWD, (root_ + "/work/data.bin").c_str(), t, 0);
  Dos& d = work();
  // The job takes the source name, the destination directory with its closing backslash, and the
  // full destination path. The calls then follow one order: look(), open_source(), begin(), step()
  // until it stops returning more, and finish().
  CopyJob job(d, "DATA.BIN", "\\DEST\\", "\\DEST\\DATA.BIN");
  job.look();
  EXPECT_FALSE(job.same_file());
  EXPECT_FALSE(job.dest_exists());
  ASSERT_EQ(job.open_source(), 0);
  EXPECT_EQ(job.source_size(), data.size());
  ASSERT_EQ(job.begin(), 0);
  EXPECT_EQ(job.step(), CopyStep::more);
  EXPECT_EQ(job.step(), CopyStep::more);
  EXPECT_EQ(job.step(), CopyStep::whole);
  ASSERT_EQ(job.finish(false), 0);
  EXPECT_EQ(slurp("dest/data.bin"), data);
  struct stat st {};
  stat((root_ + "/dest/data.bin").c_str(), &st);
  EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
  EXPECT_EQ(st.st_mtim.tv_nsec, 987654321);
  EXPECT_EQ(entries_in(root_ + "/dest"), 1u);
}

TEST_F(CopyJobTest, LongAndLowerCaseNamesAreKeptByCopyAndMove) {
  file("work/A Long Report.txt", "report");
  file("work/lower.txt", "lower");
  file("dest/A Long Report.txt", "older report");
  Dos& d = work();
  // The long name has a short alias made by the layer, so the test asks for it instead of assuming
  // its spelling.
  const std::string alias = alias_of(d, "A*.TXT");
  ASSERT_FALSE(alias.empty());
  for (const std::string& name : {alias, std::string("LOWER.TXT")}) {
    CopyJob job(d, name, "\\DEST\\", "\\DEST\\" + name);
    job.look();
    ASSERT_EQ(job.open_source(), 0);
    ASSERT_EQ(job.begin(), 0);
    ASSERT_EQ(copy_all(job), CopyStep::whole) << name;
  }
  EXPECT_EQ(slurp("dest/A Long Report.txt"), "report");
  EXPECT_EQ(slurp("dest/lower.txt"), "lower");
  // Two entries, not three: the long-named copy replaced the older report under its host name, and
  // no extra file appeared under the alias.
  EXPECT_EQ(entries_in(root_ + "/dest"), 2u);
  dir("work/sub");
  CopyJob move(d, alias, "\\WORK\\SUB\\", "\\WORK\\SUB\\" + alias);
  move.look();
  // A rename needs neither open_source() nor begin(), since no bytes are copied. It too must keep
  // the long host name although the job was given the alias.
  ASSERT_EQ(move.rename_source(false), 0);
  EXPECT_EQ(slurp("work/sub/A Long Report.txt"), "report");
}

TEST_F(CopyJobTest, TheDestinationIsTheSourcesOwnHostNameWhateverItsCaseSiblings) {
  using Files = std::map<std::string, std::string>;
  // Each case lists the host files before the run, the sources that should report an existing
  // destination, and DEST afterwards. For example, a.txt going to a DEST that holds only A.TXT
  // finds nothing to replace and both files remain. If DEST holds A.txt and a.txt, only a.txt is
  // replaced, and "new" is the one entry in found.
  const struct {
    Files work, dest_before;
    std::set<std::string> found;  // contents of the sources whose destination exists
    Files dest_after;
  } cases[] = {
      {{{"A.txt", "upper"}, {"a.txt", "lower"}}, {}, {}, {{"A.txt", "upper"}, {"a.txt", "lower"}}},
      {{{"README.TXT", "R"}, {"readme.txt", "r"}}, {}, {},
       {{"README.TXT", "R"}, {"readme.txt", "r"}}},
      {{{"a.txt", "new"}}, {{"A.TXT", "other"}}, {}, {{"A.TXT", "other"}, {"a.txt", "new"}}},
      {{{"README.TXT", "new"}}, {{"readme.txt", "other"}}, {},
       {{"README.TXT", "new"}, {"readme.txt", "other"}}},
      {{{"a.txt", "new"}}, {{"A.txt", "other"}, {"a.txt", "old"}}, {"new"},
       {{"A.txt", "other"}, {"a.txt", "new"}}},
      {{{"A.txt", "upper"}, {"a.txt", "lower"}}, {{"a.txt", "old"}}, {"lower"},
       {{"A.txt", "upper"}, {"a.txt", "lower"}}},
      {{{"Report Jan.txt", "jan"}}, {{"report jan.txt", "other"}}, {},
       {{"Report Jan.txt", "jan"}, {"report jan.txt", "other"}}},
  };
  int n = 0;
  for (const auto& k : cases) {
    // Each case gets its own tree, c1, c2 and so on, so files left by one case cannot count as
    // siblings in the next.
    const std::string at = "c" + std::to_string(++n);
    dir(at + "/work");
    dir(at + "/dest");
    for (auto& [name, text] : k.work) file(at + "/work/" + name, text);
    for (auto& [name, text] : k.dest_before) file(at + "/dest/" + name, text);
    Dos& d = dos(at + "/work");
    // Names that differ only in case need short names to tell them apart, so these are read from a
    // listing. All are collected before the first copy starts.
    std::vector<std::string> names;
    FindRecord rec;
    for (int err = d.find_first("*.*", 0, rec); err == 0; err = d.find_next(rec))
      names.emplace_back(reinterpret_cast<const char*>(rec.name));
    ASSERT_EQ(names.size(), k.work.size()) << at;
    const std::string dest_dir = "\\" + dosname::upper(at) + "\\DEST\\";
    std::set<std::string> found;
    for (const std::string& name : names) {
      CopyJob job(d, name, dest_dir, dest_dir + name);
      job.look();
      ASSERT_EQ(job.open_source(), 0) << at << " " << name;
      // Sixteen bytes hold any source in the table; the longest text has five.
      uint8_t buf[16];
      uint32_t got = 0;
      // Asked before begin(), so the answer describes DEST as the earlier copies of this case left
      // it, without this job's own output.
      if (job.dest_exists()) {
        uint16_t h;  // the source's bytes tell which source this is
        ASSERT_EQ(d.open(name.c_str(), 0, h), 0);
        d.read(h, buf, sizeof buf, got);
        d.close(h);
        found.emplace(reinterpret_cast<const char*>(buf), got);
      }
      ASSERT_EQ(job.begin(), 0);
      ASSERT_EQ(copy_all(job), CopyStep::whole) << at << " " << name;
    }
    EXPECT_EQ(found, k.found) << at;
    Files after;
    // The result is read by exact host name, so a copy that landed under the wrong case fails even
    // when its bytes are right.
    for (auto& e : std::filesystem::directory_iterator(root_ + "/" + at + "/dest"))
      after[e.path().filename()] = slurp(at + "/dest/" + e.path().filename().string());
    EXPECT_EQ(after, k.dest_after) << at;
  }
}

// A source that another program shrinks or grows while it is copied is a read error:
// no short or mixed copy takes the place of the destination.
TEST_F(CopyJobTest, ASourceThatChangesWhileItIsCopiedIsAReadError) {
  const std::string data = random_bytes(CopyJob::kStepBytes * 2 + 5);
  // Three changes: one unit shorter, seven bytes longer and one unit longer. The first leaves
  // kStepBytes + 5 bytes, so only five remain after the step already taken. The conversion to
  // int64_t comes before the minus, which keeps the negation signed.
  for (int64_t change : {-int64_t{CopyJob::kStepBytes}, int64_t{7}, int64_t{CopyJob::kStepBytes}}) {
    file("work/data.bin", data);
    file("dest/data.bin", "old");
    Dos& d = work();
    CopyJob job(d, "DATA.BIN", "\\DEST\\", "\\DEST\\DATA.BIN");
    job.look();
    ASSERT_EQ(job.open_source(), 0);
    ASSERT_EQ(job.begin(), 0);
    // One unit must already be copied when the size changes, so that the change falls in the
    // middle of the copy.
    ASSERT_EQ(job.step(), CopyStep::more);
    std::filesystem::resize_file(root_ + "/work/data.bin", data.size() + change);
    CopyStep s;
    while ((s = job.step()) == CopyStep::more) {
    }
    EXPECT_EQ(s, CopyStep::read_error) << change;
    // The old bytes survive because the job never reached finish(), and the single entry below
    // shows that the partial copy is gone too.
    EXPECT_EQ(slurp("dest/data.bin"), "old") << change;
    EXPECT_EQ(entries_in(root_ + "/dest"), 1u) << change;
  }
}

TEST_F(CopyJobTest, NewCopyDateGivesTheTimeOfCopying) {
  file("work/a.txt", "a");
  struct timespec t[2] = {{1000, 0}, {1000, 0}};
  utimensat(AT_FDCWD, (root_ + "/work/a.txt").c_str(), t, 0);
  Dos& d = work();
  CopyJob job(d, "A.TXT", "\\DEST\\", "\\DEST\\A.TXT");
  job.look();
  ASSERT_EQ(job.open_source(), 0);
  ASSERT_EQ(job.begin(), 0);
  // With new_time set, finish() must not carry over the source's time. That lies at second 1000 of
  // the epoch, far outside the 60-second margin allowed below.
  ASSERT_EQ(copy_all(job, true), CopyStep::whole);
  struct stat st {};
  stat((root_ + "/dest/a.txt").c_str(), &st);
  EXPECT_GT(st.st_mtime, time(nullptr) - 60);
}

TEST_F(CopyJobTest, TheSameFileUnderAnyNameIsFound) {
  file("work/Long Name.txt", "long");
  file("work/b.txt", "b");
  ASSERT_EQ(link((root_ + "/work/b.txt").c_str(), (root_ + "/dest/b.txt").c_str()), 0);
  ASSERT_EQ(symlink((root_ + "/work").c_str(), (root_ + "/here").c_str()), 0);
  HostDosConfig c;
  // Drives are numbered from A: as 0, so 2 is C:, 3 is D: and 4 is E:.
  c.drives = {{2, root_}, {4, root_ + "/work"}};  // E: is C:\WORK again
  c.start_directory = root_ + "/work";
  c.drives[3] = root_ + "/dest";
  dos_ = make_host_dos(c);
  Dos* d_ = dos_.get();
  ASSERT_EQ(d_->change_directory("C:\\WORK"), 0);
  int sel = 0;
  // The start directory lies under both C: and E:, so C: is selected outright. The table's paths
  // without a drive letter depend on that.
  d_->select_drive(2, sel);
  const std::string alias = alias_of(*d_, "LO*.TXT");
  ASSERT_FALSE(alias.empty());
  // The rows reach the source by its plain path, dot segments, a symbolic link, other drive
  // letters and a hard link. The last row is the counterexample: DEST has no file of that name, so
  // nothing is the same.
  const struct {
    const char* source;
    const char* dir;
    bool same;
  } cases[] = {
      {"B.TXT", "\\WORK\\", true},
      {"B.TXT", "\\WORK\\.\\", true},
      {"B.TXT", "\\DEST\\..\\WORK\\", true},
      {"B.TXT", "\\HERE\\", true},
      {"B.TXT", "E:\\", true},
      {"B.TXT", "\\DEST\\", true},  // a hard link
      {"B.TXT", "D:\\", true},
      {alias.c_str(), "\\HERE\\", true},
      {alias.c_str(), "\\DEST\\", false},
  };
  for (const auto& k : cases) {
    std::string dest = std::string(k.dir) + k.source;
    CopyJob job(*d_, k.source, k.dir, dest);
    // look() alone settles same_file(); the source is not opened and no copy is begun.
    job.look();
    EXPECT_EQ(job.same_file(), k.same) << dest;
  }
  EXPECT_EQ(slurp("work/b.txt"), "b");
}

TEST_F(CopyJobTest, RoomCheckForReplacingIsSixtyFourBit) {
  file("work/src.bin", std::string(3000, 's'));
  file("dest/small.bin", std::string(1000, 'd'));
  file("dest/large.bin", std::string(5000, 'd'));
  Dos& d = work();
  // The old file's size is not added to the free space: with 1000 bytes there and 2999 free, 3000
  // bytes are refused. A destination of 5000 bytes has room even with nothing free. The last row
  // has all its low 32 bits zero, so a value cut to 32 bits would read as 0 and be refused.
  const struct {
    const char* dest;
    uint64_t free;
    bool room;
  } cases[] = {
      {"\\DEST\\SMALL.BIN", 2999, false},
      {"\\DEST\\SMALL.BIN", 3000, true},
      {"\\DEST\\LARGE.BIN", 0, true},
      {"\\DEST\\SMALL.BIN", 1ull << 40, true},
  };
  for (const auto& k : cases) {
    CopyJob job(d, "SRC.BIN", "\\DEST\\", k.dest);
    job.look();
    ASSERT_EQ(job.open_source(), 0);
    EXPECT_EQ(job.room_for_replacing(k.free), k.room) << k.dest << " " << k.free;
  }
}

TEST_F(CopyJobTest, AFullDiskLeavesSourceAndDestinationAsTheyWere) {
  dir("work/small");
  // The directory must exist before the small file system is mounted on it. Where mounting is not
  // possible the test is skipped.
  test::SmallDisk disk(root_ + "/work/small", 256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
  const std::string data = random_bytes(600 * 1024);
  file("work/big.bin", data);
  file("work/small/old.bin", "the old bytes");
  Dos& d = work();
  // The first name is new and the second replaces a file, since a failure must leave nothing in
  // one case and the old bytes in the other.
  for (const char* dest : {"\\WORK\\SMALL\\BIG.BIN", "\\WORK\\SMALL\\OLD.BIN"}) {
    CopyJob job(d, "BIG.BIN", "\\WORK\\SMALL\\", dest);
    job.look();
    ASSERT_EQ(job.open_source(), 0);
    ASSERT_EQ(job.begin(), 0);
    // This result comes from step(), because copy_all() would report a failing finish() as
    // write_error.
    EXPECT_EQ(copy_all(job), CopyStep::disk_full) << dest;
  }
  EXPECT_EQ(slurp("work/big.bin"), data);
  EXPECT_EQ(slurp("work/small/old.bin"), "the old bytes");
  EXPECT_EQ(entries_in(root_ + "/work/small"), 1u) << "no partial or temporary file";
}

TEST_F(CopyJobTest, EscOrAJobDroppedMidwayLeavesNothingAndLeaksNoHandle) {
  const std::string data = random_bytes(CopyJob::kStepBytes * 3);
  file("work/big.bin", data);
  file("dest/big.bin", "old");
  Dos& d = work();
  for (int i = 0; i < 20; ++i) {
    CopyJob job(d, "BIG.BIN", "\\DEST\\", "\\DEST\\BIG.BIN");
    job.look();
    ASSERT_EQ(job.open_source(), 0) << i;
    ASSERT_EQ(job.begin(), 0) << i;
    ASSERT_EQ(job.step(), CopyStep::more);
    // Odd rounds call abandon() and even rounds rely on the destructor; both must remove the
    // partial copy and give back the handles.
    if (i % 2) job.abandon();  // Esc; the others just go out of scope
  }
  EXPECT_EQ(slurp("dest/big.bin"), "old");
  EXPECT_EQ(entries_in(root_ + "/dest"), 1u);
  // The opens use the same Dos as the twenty jobs, so handles those jobs had kept would count
  // against these fourteen.
  uint16_t handles[14];
  for (auto& h : handles) ASSERT_EQ(d.open("BIG.BIN", 0, h), 0) << "a handle leaked";
}

TEST_F(CopyJobTest, SourcesThatCannotBeReadNeverBlockOrLeaveAFile) {
  file("work/gone.txt", "gone");
  // Opening a pipe for reading normally waits for a writer, and none comes here. open_source() has
  // to return an error; if it waited, the test would hang.
  mkfifo((root_ + "/work/pipe").c_str(), 0644);
  Dos& d = work();
  unlink((root_ + "/work/gone.txt").c_str());  // vanished after it was listed
  for (const char* name : {"PIPE", "GONE.TXT"}) {
    CopyJob job(d, name, "\\DEST\\", std::string("\\DEST\\") + name);
    job.look();
    EXPECT_NE(job.open_source(), 0) << name;
  }
  EXPECT_EQ(entries_in(root_ + "/dest"), 0u);
  file("work/secret.txt", "secret");
  // Only the file's own mode may stop the other user, so both directories are opened to everyone.
  chmod((root_ + "/work/secret.txt").c_str(), 0600);
  chmod((root_ + "/work").c_str(), 0777);
  chmod((root_ + "/dest").c_str(), 0777);
  std::string root = root_;
  int code = as_nobody([&] {
    HostDosConfig c;
    c.drives = {{2, root}};
    c.start_directory = root + "/work";
    auto nd = make_host_dos(c);
    CopyJob job(*nd, "SECRET.TXT", "\\DEST\\", "\\DEST\\SECRET.TXT");
    job.look();
    return job.open_source();
  });
  if (code < 0) GTEST_SKIP() << "cannot run as an unprivileged user";
  // 5 is the DOS code for access denied.
  EXPECT_EQ(code, 5);
  EXPECT_EQ(entries_in(root_ + "/dest"), 0u);
}

TEST_F(CopyJobTest, AMoveRenamesOrDeletesItsSourceOnlyAfterAWholeCopy) {
  dir("work/other");
  test::SmallDisk disk(root_ + "/work/other", 1024 * 1024);
  file("work/a.txt", "moved by rename");
  file("dest/a.txt", "replaced");
  file("work/b.txt", "moved by copy");
  file("work/ro.txt", "read-only");
  // The host lets a user delete a 0444 file if its directory is writable, so the refusal expected
  // below is the DOS rule for read-only files.
  chmod((root_ + "/work/ro.txt").c_str(), 0444);
  Dos& d = work();
  {
    CopyJob job(d, "A.TXT", "\\DEST\\", "\\DEST\\A.TXT");
    job.look();
    EXPECT_TRUE(job.dest_exists());
    // Without leave to replace, an existing destination gives 5 and both files stay. The same job
    // may then try again with true.
    EXPECT_EQ(job.rename_source(false), 5);
    ASSERT_EQ(job.rename_source(true), 0);
    EXPECT_EQ(slurp("dest/a.txt"), "moved by rename");
    EXPECT_FALSE(std::filesystem::exists(root_ + "/work/a.txt"));
  }
  // The skip stands here because the rename part above needs no second file system.
  if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
  for (const char* name : {"B.TXT", "RO.TXT"}) {
    std::string dest = std::string("\\WORK\\OTHER\\") + name;
    CopyJob job(d, name, "\\WORK\\OTHER\\", dest);
    job.look();
    EXPECT_EQ(job.rename_source(false), 0x11) << "another file system";
    EXPECT_NE(job.remove_source(), 0) << "nothing is copied yet";
    ASSERT_EQ(job.open_source(), 0);
    ASSERT_EQ(job.begin(), 0);
    ASSERT_EQ(copy_all(job), CopyStep::whole);
    // RO.TXT is copied whole but cannot be deleted, so it ends up in both places and no data is
    // lost.
    EXPECT_EQ(job.remove_source(), std::string(name) == "B.TXT" ? 0 : 5) << name;
  }
  EXPECT_EQ(slurp("work/other/b.txt"), "moved by copy");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/work/b.txt"));
  EXPECT_EQ(slurp("work/other/ro.txt"), "read-only");
  EXPECT_EQ(slurp("work/ro.txt"), "read-only");
}

TEST_F(CopyJobTest, AReadOnlyDestinationDirectoryIsWriteProtected) {
  file("work/a.txt", "a");
  chmod((root_ + "/work").c_str(), 0755);
  chmod((root_ + "/dest").c_str(), 0555);
  std::string root = root_;
  int code = as_nobody([&] {
    HostDosConfig c;
    c.drives = {{2, root}};
    c.start_directory = root + "/work";
    auto nd = make_host_dos(c);
    CopyJob job(*nd, "A.TXT", "\\DEST\\", "\\DEST\\A.TXT");
    job.look();
    // 100 marks a source that did not open, so the 5 expected below can only come from begin().
    if (job.open_source() != 0) return 100;
    return job.begin();
  });
  if (code < 0) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(code, 5);
  EXPECT_EQ(entries_in(root_ + "/dest"), 0u);
}

TEST_F(CopyJobTest, ADestinationThatCannotTakeTheCopyLeavesNothing) {
  file("work/a.txt", "a");
  file("dest/file.txt", "a file, not a directory");
  Dos& d = work();
  for (const char* dir : {"\\NOSUCH\\", "\\DEST\\FILE.TXT\\"}) {
    CopyJob job(d, "A.TXT", dir, std::string(dir) + "A.TXT");
    job.look();
    ASSERT_EQ(job.open_source(), 0);
    // 3 is the DOS code for path not found. A missing directory and a regular file used as one
    // give the same answer, and it comes from begin(), after look() and open_source() have gone
    // through.
    EXPECT_EQ(job.begin(), 3) << dir;
  }
  EXPECT_EQ(slurp("dest/file.txt"), "a file, not a directory");
}

// A source the kernel fails to read (this process's own memory file: offset 0 is never
// mapped, so its read is an I/O error): the step says so, no byte reaches the
// destination, no temporary file stays, and a move keeps its source.
TEST_F(CopyJobTest, AReadErrorLeavesNothingAndAMoveKeepsItsSource) {
  struct stat st;
  if (stat("/proc/self/mem", &st) != 0) GTEST_SKIP() << "no /proc here";
  file("dest/mem", "kept");
  HostDosConfig c;
  c.drives = {{2, root_}, {3, "/proc/self"}};
  c.start_directory = root_ + "/work";
  auto d = make_host_dos(c);
  // One destination exists and the other does not. After both failures DEST must still hold only
  // its first file, with the old bytes.
  for (const char* dest : {"\\DEST\\MEM", "\\DEST\\NEW"}) {
    CopyJob job(*d, "D:\\MEM", "\\DEST\\", dest);
    job.look();
    if (job.open_source() != 0) GTEST_SKIP() << "cannot open /proc/self/mem";
    ASSERT_EQ(job.begin(), 0);
    CopyStep s;
    while ((s = job.step()) == CopyStep::more) {
    }
    EXPECT_EQ(s, CopyStep::read_error) << dest;
    EXPECT_NE(job.remove_source(), 0);
  }
  EXPECT_EQ(entries_in(root_ + "/dest"), 1u);
  EXPECT_EQ(slurp("dest/mem"), "kept");
  EXPECT_EQ(stat("/proc/self/mem", &st), 0);
}

}  // namespace
}  // namespace qv
