// Fuzz target: the copy plan. The input's head is a typed destination, read by the
// destination rules and checked against their promises; the rest is a file copied or
// moved through a CopyJob on a real temporary tree. What the input's mode byte picks:
// copy, move by rename (replacing or not) or move by copy; onto an existing destination
// or none; whole or dropped midway; the source's date kept or a new one; the destination
// on a disk too small for the file (a small tmpfs of the run's own, when it may mount
// one); or the destination the source itself under another name (the same directory, a
// second drive letter, a hard link, a link to the directory). Afterwards: the source is
// as it was unless a finished move took it; the destination holds either its old bytes
// or exactly the new ones with the right date; no temporary file is left; and a file is
// never copied onto itself.
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/copy_destination.h"
#include "files/copy_job.h"
#include "fuzz_support.h"
#include "host/dos/host_dos.h"

namespace {

namespace fs = std::filesystem;
using qv::fuzz::check;

void check_destination(const std::string& typed) {
  qv::CopyDestination d;
  qv::DestinationRead r = qv::read_destination(typed, 2, "WORK\\SUB", d);
  check((r == qv::DestinationRead::cancelled) == typed.empty(), "cancel is an empty line only");
  if (r != qv::DestinationRead::ok) return;
  check(!d.path.empty() && d.path.back() == '\\', "the directory ends in a backslash");
  if (d.on_current_drive) {
    check(d.path.front() == '\\', "the current drive counts from the root");
    check(d.path.find(':') == std::string::npos, "no colon after the drive");
  }
  check(d.drive < 26, "a drive letter");
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void spill(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

size_t entries(const std::string& dir) {
  std::error_code ec;
  size_t n = 0;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    ++n;
  return n;
}

// A tmpfs of 64 KiB on dir, in a mount namespace of the process's own, so that it goes
// with the process however the run ends. False without the right to mount.
bool mount_small_disk(const std::string& dir) {
  if (geteuid() != 0 || unshare(CLONE_NEWNS) != 0) return false;
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return mount("qv_fuzz_small", dir.c_str(), "tmpfs", 0, "size=65536") == 0;
}

struct Tree {
  std::string root;
  bool small_disk = false;
};

const Tree& tree() {
  static const Tree t = [] {
    Tree t;
    t.root = qv::fuzz::scratch_dir("copy");
    fs::create_directories(t.root + "/c/work");
    fs::create_directories(t.root + "/c/dest");
    fs::create_directories(t.root + "/c/small");
    t.small_disk = mount_small_disk(t.root + "/c/small");
    // Unmounted before the scratch directory goes (exit handlers run last first).
    if (t.small_disk) std::atexit([] { umount2((qv::fuzz::scratch_dir("copy") + "/c/small").c_str(), MNT_DETACH); });
    std::error_code ec;
    fs::create_directory_symlink(t.root + "/c/work", t.root + "/d", ec);
    return t;
  }();
  return t;
}

// Where the copy goes, and whether that is the source itself.
struct Target {
  std::string dir_text;  // as the program types it
  std::string host_dir;
  bool same = false;
};

Target target(uint8_t pick, const Tree& t) {
  switch (pick % 8) {
    case 0:
      return {"C:\\WORK\\", t.root + "/c/work", true};
    case 1:
      return {"D:\\", t.root + "/c/work", true};  // D: is mapped onto the same directory
    case 2:
      return {"C:\\WORK\\.\\", t.root + "/c/work", true};
    case 3:
      return {"C:\\LINKED\\", t.root + "/c/work", true};  // a link to the directory
    case 4:
      if (t.small_disk) return {"C:\\SMALL\\", t.root + "/c/small", false};
      [[fallthrough]];
    default:
      return {"C:\\DEST\\", t.root + "/c/dest", false};
  }
}

using Clock = fs::file_time_type::clock;

void check_copy(const uint8_t* data, size_t size, uint8_t mode, uint8_t more) {
  const Tree& t = tree();
  std::string content(reinterpret_cast<const char*>(data), size);
  if (mode & 4) {  // several steps of the copy, and more than the small disk holds
    std::string big;
    while (big.size() <= qv::CopyJob::kStepBytes) big += content + "\n";
    content = big;
  }
  const bool exists = mode & 1, drop = mode & 2, new_time = mode & 0x20;
  const int op = (mode >> 6) % 3;  // 0 copy, 1 move by rename, 2 move by copy
  const bool replace = mode & 0x08;
  const int drop_after = (mode >> 4) & 1;
  Target to = target(more, t);
  const bool hard_link = !to.same && (more & 0x10);

  const std::string src = t.root + "/c/work/src.bin";
  const std::string dst = to.host_dir + "/src.bin";
  std::error_code ec;
  fs::remove(t.root + "/c/LINKED", ec);
  fs::create_directory_symlink(t.root + "/c/work", t.root + "/c/LINKED", ec);
  for (const char* d : {"/c/work", "/c/dest", "/c/small"})
    for (auto it = fs::directory_iterator(t.root + d, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      fs::remove(it->path(), ec);
  spill(src, content);
  // An old date of its own, which a kept date must carry over to the nanosecond.
  auto old = Clock::now() - std::chrono::hours(24 * (1 + more % 200)) - std::chrono::nanoseconds(123456789);
  fs::last_write_time(src, old, ec);
  auto src_time = fs::last_write_time(src, ec);
  bool same = to.same;
  if (hard_link) {  // the destination is the source under a second name (on one disk)
    fs::create_hard_link(src, dst, ec);
    same = !ec;
  }
  if (exists && !same) spill(dst, "old bytes");
  const std::string old_dst = same ? content : exists ? "old bytes" : "";
  const bool dst_there = same || exists;

  qv::HostDosConfig c;
  // D: reaches the work directory through a link; the source is named on C:, so that a
  // rename to C: stays on one drive.
  c.drives = {{2, t.root + "/c"}, {3, t.root + "/d"}};
  c.start_directory = t.root + "/c/work";
  auto dos = qv::make_host_dos(c);
  bool finished = false, moved = false;
  const bool other_disk = to.host_dir == t.root + "/c/small";
  auto run = [&] {
    qv::CopyJob job(*dos, "C:\\WORK\\SRC.BIN", to.dir_text, to.dir_text + "SRC.BIN");
    job.look();
    check(job.same_file() == same, "the same file is known by its identity, whatever its name");
    check(job.dest_exists() == dst_there, "the destination is seen");
    if (job.same_file()) return;  // the screens say "Cannot copy file to itself!"
    if (op == 1) {
      int err = job.rename_source(replace);
      if (exists && !replace) {
        check(err != 0, "a rename never replaces a file without leave");
      } else if (other_disk) {
        check(err == qv::dos_error::not_same_device, "a rename never copies to another disk");
      } else {
        check(err == 0, "a rename within one file system works");
        moved = finished = true;
      }
      return;
    }
    check(job.open_source() == 0 && job.begin() == 0, "the copy starts");
    qv::CopyStep s = qv::CopyStep::more;
    for (int step = 0; s == qv::CopyStep::more; ++step) {
      if (drop && step == drop_after) break;
      s = job.step();
    }
    if (other_disk && content.size() > 60000 && !(drop && drop_after == 0))
      check(s == qv::CopyStep::disk_full, "a full disk is told as such");
    if (s == qv::CopyStep::whole) finished = job.finish(new_time) == 0;
    if (finished && op == 2) moved = job.remove_source() == 0;
  };
  run();
  if (moved) {
    check(!fs::exists(src), "a finished move takes the source");
  } else {
    check(slurp(src) == content, "the source is as it was");
  }
  std::string now = slurp(dst);
  if (finished) {
    check(now == content, "a finished copy or move is whole");
    auto dst_time = fs::last_write_time(dst, ec);
    if (op == 1 || !new_time)
      check(dst_time == src_time, "the source's date is kept to the nanosecond");
    else
      check(dst_time > src_time + std::chrono::hours(12), "a new date is today's");
  } else if (dst_there) {
    check(now == old_dst, "an unfinished copy leaves the old destination");
  } else {
    check(!fs::exists(dst), "an unfinished copy leaves nothing");
  }
  size_t want = finished || dst_there ? 1 : 0;
  if (to.same) want = moved ? 0 : 1;
  check(entries(to.host_dir) == want, "no temporary file is left");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t cut = 0;
  while (cut < size && cut < 80 && data[cut] != 0) ++cut;
  check_destination(std::string(reinterpret_cast<const char*>(data), cut));
  if (cut + 2 >= size) return 0;
  check_copy(data + cut + 3, size - cut - 3, data[cut + 1], data[cut + 2]);
  return 0;
}
