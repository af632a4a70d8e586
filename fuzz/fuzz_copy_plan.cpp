// Fuzz target: the copy plan. The input's head is a typed destination, read by the
// destination rules and checked against their promises; the rest is a file copied through
// a CopyJob on a real temporary tree, onto an existing destination or none, whole or
// dropped midway: afterwards the source is as it was, the destination holds either its
// old bytes or exactly the new ones, and no temporary file is left.
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "files/copy_destination.h"
#include "files/copy_job.h"
#include "host/dos/host_dos.h"

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    abort();
  }
}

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

int entries(const std::string& dir) {
  int n = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.')) ++n;
    closedir(d);
  }
  return n;
}

// Kept for the whole run (never destroyed, so the exit handler can still use it).
const std::string& tree() {
  static const std::string& root = *new std::string([] {
    char tmpl[] = "/tmp/qv_fuzz_copy_XXXXXX";
    std::string r = mkdtemp(tmpl);
    mkdir((r + "/work").c_str(), 0755);
    mkdir((r + "/dest").c_str(), 0755);
    std::atexit([] {
      const std::string& t = tree();
      unlink((t + "/work/src.bin").c_str());
      unlink((t + "/dest/src.bin").c_str());
      rmdir((t + "/work").c_str());
      rmdir((t + "/dest").c_str());
      rmdir(t.c_str());
    });
    return r;
  }());
  return root;
}

void check_copy(const uint8_t* data, size_t size, uint8_t mode) {
  std::string content(reinterpret_cast<const char*>(data), size);
  // Some inputs grow to several steps of the copy.
  if (mode & 4) {
    std::string big;
    while (big.size() <= qv::CopyJob::kStepBytes) big += content + "\n";
    content = big;
  }
  const std::string& root = tree();
  const bool exists = mode & 1, drop = mode & 2;
  const int drop_after = (mode >> 3) & 3;
  spill(root + "/work/src.bin", content);
  unlink((root + "/dest/src.bin").c_str());
  if (exists) spill(root + "/dest/src.bin", "old bytes");
  qv::HostDosConfig c;
  c.drives = {{2, root}};
  c.start_directory = root + "/work";
  auto dos = qv::make_host_dos(c);
  bool finished = false;
  {
    qv::CopyJob job(*dos, "SRC.BIN", "\\DEST\\", "\\DEST\\SRC.BIN");
    job.look();
    check(!job.same_file(), "another directory is another file");
    check(job.dest_exists() == exists, "the destination is seen");
    check(job.open_source() == 0 && job.begin() == 0, "the copy starts");
    qv::CopyStep s = qv::CopyStep::more;
    for (int step = 0; s == qv::CopyStep::more; ++step) {
      if (drop && step == drop_after) break;
      s = job.step();
    }
    if (s == qv::CopyStep::whole) finished = job.finish(false) == 0;
  }
  check(slurp(root + "/work/src.bin") == content, "the source is as it was");
  std::string now = slurp(root + "/dest/src.bin");
  if (finished) {
    check(now == content, "a finished copy is whole");
  } else if (exists) {
    check(now == "old bytes", "a dropped copy leaves the old destination");
  } else {
    check(access((root + "/dest/src.bin").c_str(), F_OK) != 0, "a dropped copy leaves nothing");
  }
  check(entries(root + "/dest") == (finished || exists ? 1 : 0), "no temporary file is left");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t cut = 0;
  while (cut < size && cut < 80 && data[cut] != 0) ++cut;
  check_destination(std::string(reinterpret_cast<const char*>(data), cut));
  if (cut + 1 >= size) return 0;
  check_copy(data + cut + 2, size - cut - 2, data[cut + 1]);
  return 0;
}
