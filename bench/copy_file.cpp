// Copies or moves one file through the program's own copy path (the file layer and the
// per-file copy job the copy screen runs), for bench/copy_1gb.sh; or copies every file of
// a directory as the copy screen does with all of them tagged, for bench/copy_small.sh.
// Usage: copy_file copy|move SOURCE_DIR NAME DEST_DIR   (host paths, both below the
// directory above SOURCE_DIR, which is drive C:, as QUORVANIX_DRIVE_C would make it: the
// layer then never lists the rest of the host, say a busy /tmp, to find its way)
//        copy_file copy-all SOURCE_DIR DEST_DIR
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// One file as the copy screen runs it: who both are, the room check when it replaces, the
// copy in steps, the exact time.
int copy_one(qv::Dos& dos, const std::string& name, const std::string& dir) {
  qv::CopyJob job(dos, name, dir, dir + name);
  job.look();
  if (job.same_file()) return 9;
  if (int err = job.open_source()) return err;
  if (job.dest_exists()) {
    uint64_t free = 0;
    if (dos.free_space_in(dir.c_str(), free) == qv::dos_error::ok && !job.room_for_replacing(free))
      return 8;
  }
  if (int err = job.begin()) return err;
  qv::CopyStep s;
  while ((s = job.step()) == qv::CopyStep::more) {
  }
  if (s != qv::CopyStep::whole) return 10 + static_cast<int>(s);
  return job.finish(false);
}

// Every file the list would show, in its order, copied one by one.
int copy_all(const std::string& source_dir, const std::string& dest_dir) {
  std::string root = source_dir.substr(0, source_dir.find_last_of('/'));
  qv::HostDosConfig c;
  c.drives = {{2, root}};
  c.start_directory = source_dir;
  auto dos = qv::make_host_dos(c);
  std::vector<std::string> names;
  qv::FindRecord rec;
  for (int err = dos->find_first("*.*", 0, rec); err == 0; err = dos->find_next(rec))
    names.emplace_back(reinterpret_cast<const char*>(rec.name));
  std::string dir = dos_dir(root, dest_dir);
  for (const std::string& name : names)
    if (int err = copy_one(*dos, name, dir)) return err;
  return names.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "copy-all") == 0) return copy_all(argv[2], argv[3]);
  if (argc != 5) {
    std::fprintf(stderr,
                 "usage: copy_file copy|move SOURCE_DIR NAME DEST_DIR\n"
                 "       copy_file copy-all SOURCE_DIR DEST_DIR\n");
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
