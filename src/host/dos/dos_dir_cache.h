// Directory listings with their DOS names, cached per host directory so that lookups
// by alias are cheap and aliases stay the same while the directory does not change.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/posix_fs.h"

namespace qv {

struct DirListing {
  posix::DirStamp stamp;
  int64_t read_ns = 0;             // host clock when the directory was read
  std::vector<std::string> hosts;  // host names, sorted bytewise
  std::vector<std::string> dos;    // the DOS name of each
  // The entry a typed name means: the exact host name, else the DOS name (alias or
  // short name) in any case, else the host name in any case (only for a text that
  // cannot be a short name: a short name means the entry that has it). -1 when none.
  int find(const std::string& typed) const;
  // The entry with exactly this host name; -1 when none.
  int find_exact(const std::string& host) const;

 private:
  friend class DirCache;
  std::unordered_map<std::string, int> by_host_, by_dos_, by_folded_;
};

class DirCache {
 public:
  // The listing of a host directory, reread when it changed. Directory times come from a
  // coarse clock, so a change just after a reading may leave the time as it was: with
  // fresh, a listing read within that window of the last change is read again.
  int get(const std::string& dir, bool fresh, std::shared_ptr<const DirListing>& out);
  // The listing as last read, without asking the host; a read when there is none.
  // Find next uses it: find first has just read the directory.
  int last(const std::string& dir, std::shared_ptr<const DirListing>& out);
  // The program changed the directory: read it again next time.
  void invalidate(const std::string& dir) { map_.erase(dir); }

 private:
  std::unordered_map<std::string, std::shared_ptr<const DirListing>> map_;
  // The DOS names each directory's entries were last given, kept across invalidate().
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> names_;
};

}  // namespace qv
