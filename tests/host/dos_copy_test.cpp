// The calls that copy and move stand on: identity, free space of a directory, temporary
// files, transfers, exact times, replacing renames, and links and directories removed
// without touching what they point at or hold.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <tuple>

#include "host/dos/dos_dir_cache.h"
#include "host/dos_fixture.h"
#include "support/small_disk.h"

namespace qv {
namespace {

// The short name the layer gives the one entry a mask finds.
std::string alias_of(Dos& d, const char* mask) {
  // Attribute 0 keeps directories and hidden entries out of the search. The result is empty when
  // nothing matches, so callers check for that before using it.
  FindRecord rec;
  return d.find_first(mask, 0, rec) == 0 ? reinterpret_cast<const char*>(rec.name) : "";
}

// The fixed seed gives the same bytes in each run, so a failure can be repeated. Each byte is the
// low eight bits of one generator value.
std::string random_bytes(size_t n) {
  std::mt19937 gen(7);
  std::string s(n, '\0');
  for (auto& c : s) c = static_cast<char>(gen());
  return s;
}

void set_mtime(const std::string& path, time_t sec, long nsec) {
  // The first entry is the access time, the second the modification time; both get the same value.
  struct timespec t[2] = {{sec, nsec}, {sec, nsec}};
  utimensat(AT_FDCWD, path.c_str(), t, 0);
}

struct timespec mtime_of(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mtim;
}

// Two names are the same file when their identities compare equal, whatever path, drive letter,
// symbolic link or hard link leads there. Equal name and content are not enough: OTHER\B.TXT also
// holds "b" and must differ.
TEST_F(DosFixture, IdentitySeesTheSameFileThroughEveryName) {
  dir("cur");
  dir("other");
  file("cur/Long Name.txt", "a");
  file("cur/b.txt", "b");
  file("other/b.txt", "b");
  // A hard link is a second name for the same inode, so HARD.TXT must match CUR\B.TXT.
  ASSERT_EQ(link((root_ + "/cur/b.txt").c_str(), (root_ + "/other/hard.txt").c_str()), 0);
  ASSERT_EQ(symlink((root_ + "/cur").c_str(), (root_ + "/here").c_str()), 0);
  HostDosConfig c;
  c.drives = {{2, root_}, {3, root_ + "/cur"}};  // D: is C:\CUR under another letter
  c.start_directory = root_ + "/cur";            // so D: is current
  dos_ = make_host_dos(c);
  Dos& d = *dos_;
  FileIdentity b;
  // A relative name is resolved on the current drive, so this reference identity comes through D:.
  ASSERT_EQ(d.identity("B.TXT", b), 0);
  // The short name of "Long Name.txt", the only file in the directory that the mask fits.
  const std::string alias = alias_of(d, "LO*.TXT");
  ASSERT_FALSE(alias.empty());
  const struct {
    const char* name;
    bool same;
  } cases[] = {
      {"C:\\CUR\\B.TXT", true},    {".\\B.TXT", true},     {"C:\\CUR\\..\\CUR\\b.txt", true},
      {"C:\\HERE\\B.TXT", true},   {"D:\\B.TXT", true},    {"C:\\OTHER\\HARD.TXT", true},
      {"C:\\OTHER\\B.TXT", false}, {alias.c_str(), false},
  };
  for (const auto& k : cases) {
    FileIdentity id;
    ASSERT_EQ(d.identity(k.name, id), 0) << k.name;
    EXPECT_EQ(id == b, k.same) << k.name;
  }
  // Directories have identities too: ".", the full path, a link with a trailing backslash and the
  // root of D: all lead to the same one.
  FileIdentity cur, dot, link_dir, drive_d;
  ASSERT_EQ(d.identity(".", dot), 0);
  ASSERT_EQ(d.identity("C:\\CUR", cur), 0);
  ASSERT_EQ(d.identity("C:\\HERE\\", link_dir), 0);
  ASSERT_EQ(d.identity("D:\\", drive_d), 0);
  EXPECT_EQ(dot, cur);
  EXPECT_EQ(link_dir, cur);
  EXPECT_EQ(drive_d, cur);
  FileIdentity none;
  // Error 2 is a missing file in a directory that exists, 3 a missing directory on the way.
  EXPECT_EQ(d.identity("NOSUCH.TXT", none), 2);
  EXPECT_EQ(d.identity("C:\\NOSUCH\\B.TXT", none), 3);
}

// Placing copies one after another keeps the destination's listing up to date without
// reading it again, and what another program puts there meanwhile is still found: by a
// lookup and by the next search. The names are those a fresh reading gives.
TEST_F(DosFixture, PlacedCopiesShowAtOnceAndOthersFilesStillDo) {
  dir("dest");
  file("dest/there.txt", "there");
  for (const char* name : {"one.txt", "a long name for a copy.text", "Two.txt", "there.txt"})
    file(name, std::string("copy of ") + name);
  Dos& d = dos();
  // Attribute 0 leaves DEST itself out, so just the four files are counted. The names are DOS
  // names, so the long one appears as its alias.
  std::set<std::string> sources = listing("*.*", 0);
  ASSERT_EQ(sources.size(), 4u);
  for (const std::string& name : sources) {
    const std::string dest = "\\DEST\\" + name;
    FileIdentity src, id;
    // Naming the source first is what lets the destination, given only as an alias, receive the
    // long host name that is checked after the loop.
    ASSERT_EQ(d.identity(name.c_str(), src), 0);  // as the copy does: the source's own name
    uint16_t in, out;
    ASSERT_EQ(d.open(name.c_str(), 0, in), 0);
    ASSERT_EQ(d.create_temporary("\\DEST\\", out), 0);
    uint32_t copied = 0;
    bool full = false;
    // The longest text is 35 bytes, so one transfer of up to 100 bytes copies a whole file.
    ASSERT_EQ(d.transfer(in, out, 100, copied, full), 0);
    ASSERT_EQ(d.place_temporary(out, dest.c_str()), 0) << name;
    // Only the source is closed here; placing the temporary file has already closed its handle.
    ASSERT_EQ(d.close(in), 0);
    EXPECT_EQ(d.identity(dest.c_str(), id), 0) << name;
  }
  EXPECT_EQ(slurp("dest/a long name for a copy.text"), "copy of a long name for a copy.text");
  file("dest/behind.txt", "made by another program");
  uint16_t h;
  ASSERT_EQ(d.open("\\DEST\\BEHIND.TXT", 0, h), 0) << "a lookup that misses reads again";
  ASSERT_EQ(d.close(h), 0);
  std::set<std::string> seen = listing("\\DEST\\*.*", 0);
  // Four copies, one of which replaced there.txt, and behind.txt.
  EXPECT_EQ(seen.size(), 5u);
  file("dest/later.txt", "made after the search");
  EXPECT_EQ(listing("\\DEST\\*.*", 0).count("LATER.TXT"), 1u) << "a search reads again";
  dos();  // a new layer reads everything afresh
  std::set<std::string> fresh = listing("\\DEST\\*.*", 0);
  // later.txt was made after the names in seen were collected, so it is taken out before the two
  // sets are compared.
  fresh.erase("LATER.TXT");
  EXPECT_EQ(seen, fresh);
}

// Each entry of a listing as host name, DOS name and kind.
std::vector<std::tuple<std::string, std::string, posix::EntryKind>> entries(const DirListing& l) {
  // Copies the values out, so listings held by different caches can be compared entry by entry,
  // order included.
  std::vector<std::tuple<std::string, std::string, posix::EntryKind>> out;
  for (size_t i = 0; i < l.size(); ++i) out.emplace_back(l.host(i), l.dos(i), l.kind(i));
  return out;
}

// A name the program adds to a directory it had just read gives the listing a reading
// would give, aliases included, and leaves it to be read again by a search.
TEST_F(DosFixture, AddedNameGivesTheListingAReadingWouldGive) {
  dir("d");
  for (const char* name : {"b.txt", "README.TXT", "long name one.text", "zz"}) file(std::string("d/") + name);
  const std::string dir = root_ + "/d";
  // The names cover a new alias beside an existing one, a case sibling of README.TXT, a plain
  // short name, and b.txt, which is there already and must not be entered twice. Files stay from
  // one pass to the next, but each pass starts with an empty cache.
  for (const char* name : {"a long name two.text", "readme.txt", "c.txt", "b.txt"}) {
    DirCache cache;
    std::shared_ptr<const DirListing> before, after, read;
    ASSERT_EQ(cache.get(dir, false, before), 0);
    file(std::string("d/") + name);
    // The file must exist before the cache is told of it, because the result is compared with a
    // real reading, stamp included.
    cache.added(dir, name);
    ASSERT_EQ(cache.last(dir, after), 0);
    // A second cache knows nothing of the directory, so its listing comes from the disk and serves
    // as the reference.
    DirCache other;
    ASSERT_EQ(other.get(dir, false, read), 0);
    EXPECT_EQ(entries(*after), entries(*read)) << name;
    EXPECT_EQ(after->stamp, read->stamp) << name;
    std::shared_ptr<const DirListing> searched;
    ASSERT_EQ(cache.get(dir, true, searched), 0);
    // after is still held here, so its address cannot be reused and a different pointer proves a
    // new listing.
    EXPECT_NE(searched, after) << "a search reads the directory itself";
  }
}

// Listings of more entries together than the cache holds are not all kept; one read
// again has the names it had.
TEST_F(DosFixture, DirCacheKeepsListingsUpToItsEntries) {
  for (const char* d : {"a", "b"}) {
    dir(d);
    for (int i = 0; i < 5; ++i) file(std::string(d) + "/long name " + std::to_string(i) + ".text");
  }
  // The two directories hold 5 entries each. A limit of 10 keeps both listings; with 9 they do not
  // fit together, and each has lost its object by the time it is asked for again.
  const struct {
    size_t max_entries;
    bool kept;
  } cases[] = {{10, true}, {9, false}};
  for (const auto& c : cases) {
    DirCache cache(c.max_entries);
    std::shared_ptr<const DirListing> a, b, again;
    ASSERT_EQ(cache.get(root_ + "/a", false, a), 0);
    ASSERT_EQ(cache.get(root_ + "/b", false, b), 0);
    ASSERT_EQ(cache.last(root_ + "/a", again), 0);
    // The same pointer means the listing was kept. When it was not, the entries must still be
    // equal, so aliases do not change by being read again.
    EXPECT_EQ(again == a, c.kept) << c.max_entries;
    EXPECT_EQ(entries(*again), entries(*a)) << c.max_entries;
    ASSERT_EQ(cache.last(root_ + "/b", again), 0);
    EXPECT_EQ(again == b, c.kept) << c.max_entries;
  }
}

// Follows one copy through its calls: open the source, create the temporary file, transfer until a
// short count, copy the stamp, place the file. Placing ends the handle, so whatever needs it has
// to come before.
TEST_F(DosFixture, CopyThroughATemporaryFileKeepsBytesModeAndExactTime) {
  dir("dest");
  // Not a multiple of the transfer size: 716817 bytes are four full transfers of 163840 and a last
  // one of 61457, whose short count ends the loop.
  const std::string data = random_bytes(700 * 1024 + 17);
  const struct {
    const char* name;
    time_t sec;
    long nsec;
  } cases[] = {
      {"now.bin", 1700000000, 123456789},
      {"old.bin", 100, 5},                   // before 1980
      {"far.bin", 4500000000LL, 999999999},  // after 2107
  };
  for (const auto& k : cases) {
    file(k.name, data);
    chmod((root_ + "/" + k.name).c_str(), 0640);
    set_mtime(root_ + "/" + k.name, k.sec, k.nsec);
  }
  // Makes the first pass replace a file, while the other two add one.
  file("dest/now.bin", "an older copy");
  Dos& d = dos();
  // Where the file system can make a file without a name, the copy under way has none.
  int probe = open((root_ + "/dest").c_str(), O_TMPFILE | O_RDWR, 0600);
  const bool unnamed = probe >= 0;
  if (probe >= 0) close(probe);
  for (const auto& k : cases) {
    uint16_t in, out;
    ASSERT_EQ(d.open(k.name, 0, in), 0);
    // Counted anew in each pass, since the copies placed earlier raise it.
    const auto before = std::distance(std::filesystem::directory_iterator(root_ + "/dest"), {});
    ASSERT_EQ(d.create_temporary("\\DEST\\", out), 0) << k.name;
    // Attributes 0x16 ask for hidden, system and directory entries as well, so a temporary file
    // could not hide behind them. The 2 added are "." and "..".
    EXPECT_EQ(listing("\\DEST\\*.*", 0x16).size(), static_cast<size_t>(before) + 2)
        << "the temporary file is not listed";
    if (unnamed) {
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/dest"), {}), before);
    }
    uint32_t copied = 0, total = 0;
    bool full = false;
    do {
      ASSERT_EQ(d.transfer(in, out, 10240 * 16, copied, full), 0);
      EXPECT_FALSE(full);
      total += copied;
    } while (copied == 10240 * 16);
    EXPECT_EQ(total, data.size());
    // The stamp goes on after the last write, because writing moves the modification time.
    ASSERT_EQ(d.copy_stamp(in, out, true), 0);
    FileIdentity unplaced, placed, source;
    // Taken while the handle is still open, to show afterwards that placing gives a name to this
    // very file and does not copy it.
    ASSERT_EQ(d.handle_identity(out, unplaced), 0);
    ASSERT_EQ(d.place_temporary(out, (std::string("\\DEST\\") + k.name).c_str()), 0);
    EXPECT_EQ(d.close(out), dos_error::invalid_handle) << "placing closed it";
    ASSERT_EQ(d.identity((std::string("\\DEST\\") + k.name).c_str(), placed), 0);
    EXPECT_EQ(placed, unplaced) << "the file written is the one placed";
    ASSERT_EQ(d.handle_identity(in, source), 0);
    EXPECT_NE(source, unplaced);
    ASSERT_EQ(d.close(in), 0);
    std::string dest = root_ + "/dest/" + k.name;
    EXPECT_EQ(slurp(std::string("dest/") + k.name), data) << k.name;
    struct timespec t = mtime_of(dest);
    // DOS time counts in steps of two seconds, so seconds and nanoseconds survive only if the
    // stamp does not pass through that form.
    EXPECT_EQ(t.tv_sec, k.sec) << k.name;
    EXPECT_EQ(t.tv_nsec, k.nsec) << k.name;
    struct stat st {};
    stat(dest.c_str(), &st);
    // 0640 already contains the owner's write bit 0200, so the expected mode is 0640.
    EXPECT_EQ(st.st_mode & 0777, 0640u | 0200u) << k.name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/dest"), {}), 3)
      << "no temporary file left";
}

// The refusals come first and must leave A.TXT in place, since the last rename still needs it.
TEST_F(DosFixture, RenameOverReplacesOnlyFilesItMayWrite) {
  dir("sub");
  file("a.txt", "new");
  file("b.txt", "old");
  file("ro.txt", "kept");
  chmod((root_ + "/ro.txt").c_str(), 0444);
  Dos& d = dos();
  EXPECT_EQ(d.rename("A.TXT", "B.TXT"), 5) << "plain rename never replaces";
  EXPECT_EQ(d.rename_over("A.TXT", "SUB"), 5);
  // A POSIX rename looks at the directory's permissions and would replace a read-only file, so the
  // layer has to check the target itself.
  EXPECT_EQ(d.rename_over("A.TXT", "RO.TXT"), 5);
  EXPECT_EQ(slurp("ro.txt"), "kept");
  EXPECT_EQ(d.rename_over("NOSUCH.TXT", "B.TXT"), 2);
  EXPECT_EQ(d.rename_over("A.TXT", "\\NOSUCH\\B.TXT"), 3);
  ASSERT_EQ(d.rename_over("A.TXT", "B.TXT"), 0);
  EXPECT_EQ(slurp("b.txt"), "new");
  EXPECT_FALSE(std::filesystem::exists(root_ + "/a.txt"));
  // A temporary file takes no place that a rename may not, and goes when refused.
  for (const char* to : {"RO.TXT", "SUB", "\\NOSUCH\\B.TXT", "NUL", "."}) {
    uint16_t t;
    // Each target needs a temporary file of its own, because a refused placing also closes the
    // handle and discards the file.
    ASSERT_EQ(d.create_temporary("\\", t), 0);
    EXPECT_NE(d.place_temporary(t, to), 0) << to;
    EXPECT_EQ(d.close(t), dos_error::invalid_handle) << to;
  }
  EXPECT_EQ(slurp("ro.txt"), "kept");
  // What remains is b.txt, ro.txt and sub.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 3) << "nothing left";
}

TEST_F(DosFixture, LinksGoAsLinksAndDirectoriesOnlyWhenEmpty) {
  dir("target/inner");
  file("target/inner/keep.txt", "keep");
  file("plain.txt", "plain");
  file("ro.txt", "ro");
  chmod((root_ + "/ro.txt").c_str(), 0444);
  ASSERT_EQ(symlink((root_ + "/plain.txt").c_str(), (root_ + "/flink").c_str()), 0);
  ASSERT_EQ(symlink((root_ + "/target").c_str(), (root_ + "/dlink").c_str()), 0);
  Dos& d = dos();
  uint16_t attr;
  ASSERT_EQ(d.get_attributes("DLINK", attr), 0);
  // A link to a directory shows as a plain directory, so programs treat it as one; removing it
  // must still take only the link.
  EXPECT_EQ(attr, dos_attr::directory);
  EXPECT_EQ(d.remove("FLINK"), 0);
  EXPECT_EQ(d.remove_directory("DLINK"), 0);
  // POSIX lets a read-only file be unlinked when its directory is writable; here its mode decides,
  // as in DOS.
  EXPECT_EQ(d.remove("RO.TXT"), 5);
  EXPECT_EQ(d.remove_directory("TARGET"), 5);
  // is_symlink() looks at the link itself, where exists() would follow it to the target.
  EXPECT_FALSE(std::filesystem::is_symlink(root_ + "/flink"));
  EXPECT_FALSE(std::filesystem::is_symlink(root_ + "/dlink"));
  EXPECT_EQ(slurp("plain.txt"), "plain");
  EXPECT_EQ(slurp("target/inner/keep.txt"), "keep");
  EXPECT_EQ(slurp("ro.txt"), "ro");
}

TEST_F(DosFixture, ReadOnlyForTheUserMeansNoDelete) {
  file("theirs.txt", "theirs");
  // With the directory open to everyone, POSIX alone would allow the delete, so the refusal has to
  // come from the file's own permissions.
  chmod(root_.c_str(), 0777);
  chmod((root_ + "/theirs.txt").c_str(), 0644);  // root's file: others may not write it
  std::string root = root_;
  int code = as_nobody([&] {
    HostDosConfig c;
    c.drives = {{2, root}};
    c.start_directory = root;
    auto d = make_host_dos(c);
    return d->remove("THEIRS.TXT");
  });
  // A negative code means the function could not be run as another user, so there is no result to
  // judge.
  if (code < 0) GTEST_SKIP() << "cannot run as an unprivileged user";
  EXPECT_EQ(code, 5);
  EXPECT_EQ(slurp("theirs.txt"), "theirs");
}

TEST_F(DosFixture, AnotherFileSystemIsNeverCopiedByRenameAndFillsUp) {
  dir("small");
  // Mounted after its directory is made and before old.bin is written; a file written earlier
  // would be hidden beneath the mount.
  test::SmallDisk disk(root_ + "/small", 256 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << disk.why_not();
  const std::string data = random_bytes(1024 * 1024);
  file("big.bin", data);
  file("small/old.bin", "old bytes");
  Dos& d = dos();
  // 0x11 is "not same device". The rename reports it and does not fall back to copying, which is
  // left to the caller.
  EXPECT_EQ(d.rename("BIG.BIN", "SMALL\\BIG.BIN"), 0x11);
  EXPECT_EQ(d.rename_over("BIG.BIN", "SMALL\\OLD.BIN"), 0x11);
  uint64_t small_free = 0, root_free = 0;
  ASSERT_EQ(d.free_space_in("\\SMALL", small_free), 0);
  ASSERT_EQ(d.free_space_in("\\", root_free), 0);
  EXPECT_LE(small_free, 256u * 1024);
  EXPECT_GT(root_free, small_free);
  uint16_t in, out;
  ASSERT_EQ(d.open("BIG.BIN", 0, in), 0);
  ASSERT_EQ(d.create_temporary("\\SMALL", out), 0);
  uint32_t copied = 0;
  bool full = false;
  // 1 MiB cannot fit on a 256 KiB disk. A full disk is not an error code here: the call returns 0,
  // sets full and reports the bytes that did fit.
  ASSERT_EQ(d.transfer(in, out, static_cast<uint32_t>(data.size()), copied, full), 0);
  EXPECT_TRUE(full);
  EXPECT_LT(copied, data.size());
  d.close(out);  // the temporary file goes with its handle
  d.close(in);
  EXPECT_EQ(slurp("big.bin"), data);
  EXPECT_EQ(slurp("small/old.bin"), "old bytes");
  // Only old.bin is left, so the partial copy has gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_ + "/small"), {}), 1);
}

}  // namespace
}  // namespace qv
