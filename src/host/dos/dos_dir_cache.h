// Directory listings with their DOS names, cached per host directory so that lookups
// by alias are cheap and aliases stay the same while the directory does not change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/dos/name_table.h"
#include "host/posix_fs.h"

namespace qv {

struct DirListing {
  posix::DirStamp stamp;
  int64_t read_ns = 0;                   // host clock when the directory was read
  NameTable names;                       // sorted bytewise by host name
  size_t size() const { return names.size(); }
  std::string_view host(size_t i) const { return names.host(i); }
  std::string_view dos(size_t i) const { return names.dos(i); }
  posix::EntryKind kind(size_t i) const { return names.kind(i); }
  // The entry a typed name means: the exact host name, else the DOS name (alias or
  // short name) in any case, else the host name in any case (only for a text that
  // cannot be a short name: a short name means the entry that has it). -1 when none.
  int find(std::string_view typed) const;
  // The entry with exactly this host name; -1 when none.
  int find_exact(std::string_view host) const;

 private:
  // Entry numbers in DOS name order and in case-folded host name order, made at the
  // first lookup that needs them: listing a directory needs neither.
  const std::vector<uint32_t>& by_dos() const;
  const std::vector<uint32_t>& by_folded() const;
  mutable std::vector<uint32_t> by_dos_, by_folded_;
  mutable bool by_dos_made_ = false, by_folded_made_ = false;
};

class DirCache {
 public:
  // Listings of more entries than max_entries together are not all kept.
  explicit DirCache(size_t max_entries = kMaxEntries) : max_entries_(max_entries) {}
  // The listing of a host directory, reread when it changed. Directory times come from a
  // coarse clock, so a change just after a reading may leave the time as it was: with
  // fresh, a listing read within that window of the last change is read again.
  int get(const std::string& dir, bool fresh, std::shared_ptr<const DirListing>& out);
  // The listing as last read, without asking the host; a read when there is none.
  // Find next uses it: find first has just read the directory.
  int last(const std::string& dir, std::shared_ptr<const DirListing>& out);
  // The program changed the directory: read it again next time.
  void invalidate(const std::string& dir) { map_.erase(dir); }
  // The program has just given a file this name in the directory, whose listing it had
  // found current just before: the listing takes the name (with the DOS names a new
  // reading would give) rather than being read again. It counts as read at the change,
  // so a search, or a lookup that misses, still reads the directory itself.
  void added(const std::string& dir, const std::string& name);

 private:
  // A directory of 100,000 entries and others of 50,000: about 7 MB.
  static constexpr size_t kMaxEntries = 150'000;
  size_t held_entries() const;

  size_t max_entries_;
  std::unordered_map<std::string, std::shared_ptr<const DirListing>> map_;
  // The listing each directory's entries last got their DOS names in, kept across
  // invalidate(): a reading gives a name still there the DOS name it had.
  std::unordered_map<std::string, std::shared_ptr<const DirListing>> named_;
};

}  // namespace qv
