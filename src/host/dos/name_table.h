// The entries of one directory listing: host names with what the directory read said
// each one is, and their DOS names. A directory of 100,000 entries has to be held whole
// (aliases are numbered over all names, and a typed name may mean any entry), so the
// names live in a few large blocks and each entry costs a handle and a fixed DOS name,
// not two strings and their allocations.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/posix_fs.h"

namespace qv {

class NameTable {
 public:
  size_t size() const { return at_.size(); }
  std::string_view host(size_t i) const { return host_at(at_[i]); }
  posix::EntryKind kind(size_t i) const { return static_cast<posix::EntryKind>(byte_at(at_[i] - 1)); }
  // Empty until given.
  std::string_view dos(size_t i) const;

  // Building: names in any order (none holds a NUL byte), then sort_by_host.
  void add(std::string_view host, posix::EntryKind kind);
  void sort_by_host();
  void reserve(size_t n) { at_.reserve(n); }
  // In a sorted table: the first entry whose host name is not below host.
  size_t lower_bound(std::string_view host) const;
  // In a sorted table: a new entry in its place, or the kind of the one already there.
  // DOS names are all given again afterwards.
  void insert_sorted(std::string_view host, posix::EntryKind kind);

  // DOS names: none until clear_dos, then each given once by set_dos (at most 12 bytes,
  // the longest 8.3 name).
  void clear_dos() { dos_.assign(at_.size(), DosName{}); }
  void set_dos(size_t i, std::string_view dos);

 private:
  static constexpr uint32_t kBlockBits = 16;
  static constexpr uint32_t kBlock = 1u << kBlockBits;
  // A name's place: block number in the high bits, offset within it below. Each name is
  // its kind byte, its bytes and a NUL; names never cross a block's end.
  const char* place(uint32_t at) const { return blocks_[at >> kBlockBits].data() + (at & (kBlock - 1)); }
  char byte_at(uint32_t at) const { return *place(at); }
  std::string_view host_at(uint32_t at) const { return place(at); }
  uint32_t store(std::string_view host, posix::EntryKind kind);

  struct DosName {
    char text[12];
  };
  std::vector<uint32_t> at_;  // each entry's name, in host name order once sorted
  std::vector<DosName> dos_;
  std::vector<std::vector<char>> blocks_;
};

}  // namespace qv
