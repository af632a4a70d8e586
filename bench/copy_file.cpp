// Copies or moves one file through the program's own copy path (the file layer and the
// per-file copy job the copy screen runs), for bench/copy_1gb.sh.
// Usage: copy_file copy|move SOURCE_DIR NAME DEST_DIR   (host paths, both below the
// directory above SOURCE_DIR, which is drive C:, as QUORVANIX_DRIVE_C would make it: the
// layer then never lists the rest of the host, say a busy /tmp, to find its way)
#include <cstdio>
#include <cstring>
#include <string>

#include "files/copy_job.h"
#include "host/dos/host_dos.h"

namespace {

// A host directory below root as a path on drive C:.
std::string dos_dir(const std::string& root, const std::string& host) {
  std::string s = host.substr(root.size());
  for (char& c : s)
    if (c == '/') c = '\\';
  if (s.back() != '\\') s.push_back('\\');
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: copy_file copy|move SOURCE_DIR NAME DEST_DIR\n");
    return 2;
  }
  bool move = std::strcmp(argv[1], "move") == 0;
  std::string source_dir = argv[2];
  std::string root = source_dir.substr(0, source_dir.find_last_of('/'));
  qv::HostDosConfig c;
  c.drives = {{2, root}};
  c.start_directory = source_dir;
  auto dos = qv::make_host_dos(c);
  std::string dir = dos_dir(root, argv[4]);
  qv::CopyJob job(*dos, argv[3], dir, dir + argv[3]);
  job.look();
  if (move) {
    int err = job.rename_source(false);
    if (err != qv::dos_error::not_same_device) return err;
  }
  if (int err = job.open_source()) return err;
  if (int err = job.begin()) return err;
  qv::CopyStep s;
  while ((s = job.step()) == qv::CopyStep::more) {
  }
  if (s != qv::CopyStep::whole) return 10 + static_cast<int>(s);
  if (int err = job.finish(false)) return err;
  return move ? job.remove_source() : 0;
}
