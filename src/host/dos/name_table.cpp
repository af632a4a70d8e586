// Directory entries packed into blocks; see name_table.h.
#include "host/dos/name_table.h"

#include <algorithm>
#include <cstring>

namespace qv {

std::string_view NameTable::dos(size_t i) const {
  if (i >= dos_.size()) return {};
  const char* t = dos_[i].text;
  return {t, strnlen(t, sizeof dos_[i].text)};
}

uint32_t NameTable::store(std::string_view host, posix::EntryKind kind) {
  const size_t need = host.size() + 2;
  if (blocks_.empty() || blocks_.back().size() + need > kBlock) {
    blocks_.emplace_back();
    // A name longer than a block has one of its own.
    blocks_.back().reserve(std::max<size_t>(kBlock, need));
  }
  std::vector<char>& b = blocks_.back();
  b.push_back(static_cast<char>(kind));
  // Taken after the kind byte is pushed, so the offset is that of the name's first byte. In an
  // empty table "AB" puts its kind at 0 and gets handle 1; with its NUL it fills 4 bytes, so the
  // next name gets 5.
  auto at = static_cast<uint32_t>(((blocks_.size() - 1) << kBlockBits) | b.size());
  b.insert(b.end(), host.begin(), host.end());
  b.push_back(0);
  return at;
}

void NameTable::add(std::string_view host, posix::EntryKind kind) {
  at_.push_back(store(host, kind));
}

void NameTable::sort_by_host() {
  // Bytewise order: strcmp compares as unsigned bytes, and no name holds a NUL.
  std::sort(at_.begin(), at_.end(),
            [this](uint32_t a, uint32_t b) { return std::strcmp(place(a), place(b)) < 0; });
}

size_t NameTable::lower_bound(std::string_view host) const {
  auto it = std::lower_bound(at_.begin(), at_.end(), host,
                             [this](uint32_t a, std::string_view h) { return host_at(a) < h; });
  return static_cast<size_t>(it - at_.begin());
}

void NameTable::insert_sorted(std::string_view host, posix::EntryKind kind) {
  size_t i = lower_bound(host);
  if (i < size() && this->host(i) == host) {
    uint32_t at = at_[i];
    // The kind byte sits just before the place the handle gives, so the stored name and the order
    // stay as they are.
    blocks_[at >> kBlockBits][(at & (kBlock - 1)) - 1] = static_cast<char>(kind);
  } else {
    at_.insert(at_.begin() + static_cast<std::ptrdiff_t>(i), store(host, kind));
  }
  // dos_ runs parallel to at_ by index, and an insertion shifts the entries behind it. clear_dos
  // must size it again before set_dos, which indexes without a bounds check.
  dos_.clear();
}

void NameTable::set_dos(size_t i, std::string_view dos) {
  DosName& d = dos_[i];
  std::memset(d.text, 0, sizeof d.text);
  // A 12-byte name leaves no NUL in text, which is why dos() measures with strnlen.
  std::memcpy(d.text, dos.data(), std::min(dos.size(), sizeof d.text));
}

}  // namespace qv
