// Cached directory listings with DOS names.
#include "host/dos/dos_dir_cache.h"

#include <algorithm>
#include <numeric>

#include "host/dos.h"
#include "host/dos/dos_names.h"

namespace qv {
namespace {

uint8_t fold(char c) {
  auto u = static_cast<uint8_t>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<uint8_t>(u - 'A' + 'a') : u;
}

// Bytewise order of the case-folded names, without making them.
int folded_compare(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    uint8_t x = fold(a[i]), y = fold(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// Longer than any file system's time step.
constexpr int64_t kSettledNs = 100'000'000;

std::vector<uint32_t> numbers(size_t n) {
  std::vector<uint32_t> v(n);
  std::iota(v.begin(), v.end(), 0u);
  return v;
}

int read_listing(const std::string& dir, NameTable& names) {
  int err = posix::list_entries(dir, [&names](const char* n, posix::EntryKind k) { names.add(n, k); });
  if (!err) names.sort_by_host();
  return err;
}

}  // namespace

const std::vector<uint32_t>& DirListing::by_dos() const {
  if (!by_dos_made_) {
    by_dos_ = numbers(size());
    std::sort(by_dos_.begin(), by_dos_.end(), [this](uint32_t a, uint32_t b) {
      return dos(a) < dos(b);
    });
    by_dos_made_ = true;
  }
  return by_dos_;
}

const std::vector<uint32_t>& DirListing::by_folded() const {
  if (!by_folded_made_) {
    by_folded_ = numbers(size());
    // Stable: among names equal but for case the first in order comes first.
    std::stable_sort(by_folded_.begin(), by_folded_.end(), [this](uint32_t a, uint32_t b) {
      return folded_compare(host(a), host(b)) < 0;
    });
    by_folded_made_ = true;
  }
  return by_folded_;
}

int DirListing::find(std::string_view typed) const {
  if (int at = find_exact(typed); at >= 0) return at;
  const std::string key = dosname::upper(std::string(typed));
  const std::vector<uint32_t>& d = by_dos();
  auto it = std::lower_bound(d.begin(), d.end(), key,
                             [this](uint32_t i, const std::string& k) { return dos(i) < k; });
  if (it != d.end() && dos(*it) == key) return static_cast<int>(*it);
  if (!dosname::short_form(typed).empty()) return -1;
  const std::vector<uint32_t>& f = by_folded();
  auto at = std::lower_bound(f.begin(), f.end(), typed, [this](uint32_t i, std::string_view k) {
    return folded_compare(host(i), k) < 0;
  });
  if (at != f.end() && folded_compare(host(*at), typed) == 0) return static_cast<int>(*at);
  return -1;
}

int DirListing::find_exact(std::string_view name) const {
  size_t i = names.lower_bound(name);
  return i < size() && host(i) == name ? static_cast<int>(i) : -1;
}

int DirCache::get(const std::string& dir, bool fresh, std::shared_ptr<const DirListing>& out) {
  posix::DirStamp stamp;
  if (int err = posix::dir_stamp(dir, stamp)) return err;
  auto it = map_.find(dir);
  if (it != map_.end() && it->second->stamp == stamp &&
      (!fresh || it->second->read_ns - stamp.mtime_ns > kSettledNs)) {
    out = it->second;
    return dos_error::ok;
  }
  auto listing = std::make_shared<DirListing>();
  listing->stamp = stamp;
  listing->read_ns = posix::clock_ns();
  if (int err = read_listing(dir, listing->names)) return err;
  std::shared_ptr<const DirListing>& named = named_[dir];
  static const NameTable kNothingKept;
  dosname::assign_dos_names(listing->names, named ? named->names : kNothingKept);
  named = listing;
  // A bound, not an LRU: rereading is cheap, and memory stays small.
  if (map_.size() >= 16) map_.clear();
  if (named_.size() > 16) {  // as bounded as the listings: older directories get names anew
    named_.clear();
    named_[dir] = listing;
  }
  map_[dir] = listing;
  // Bounded by entries too, or a few big directories visited would each keep theirs: an
  // alias depends on its own name, so names given anew are the same while nothing clashes.
  if (held_entries() > max_entries_) {
    map_ = {{dir, listing}};
    named_ = {{dir, listing}};
  }
  out = listing;
  return dos_error::ok;
}

size_t DirCache::held_entries() const {
  std::vector<const DirListing*> seen;
  size_t n = 0;
  for (const auto* m : {&map_, &named_}) {
    for (const auto& [dir, listing] : *m) {
      if (std::find(seen.begin(), seen.end(), listing.get()) != seen.end()) continue;
      seen.push_back(listing.get());
      n += listing->size();
    }
  }
  return n;
}

void DirCache::added(const std::string& dir, const std::string& name) {
  auto it = map_.find(dir);
  posix::DirStamp stamp;
  if (it == map_.end() || posix::dir_stamp(dir, stamp) != dos_error::ok) {
    map_.erase(dir);
    return;
  }
  const DirListing& was = *it->second;
  auto listing = std::make_shared<DirListing>();
  listing->stamp = stamp;
  listing->read_ns = stamp.mtime_ns;  // unsettled: a fresh get reads the directory
  listing->names = was.names;
  // A file replaced is a file again.
  listing->names.insert_sorted(name, posix::EntryKind::other);
  dosname::assign_dos_names(listing->names, was.names);
  named_[dir] = listing;
  it->second = listing;
}

int DirCache::last(const std::string& dir, std::shared_ptr<const DirListing>& out) {
  auto it = map_.find(dir);
  if (it == map_.end()) return get(dir, false, out);
  out = it->second;
  return dos_error::ok;
}

}  // namespace qv
