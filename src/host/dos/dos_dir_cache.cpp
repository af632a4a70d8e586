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
int folded_compare(const std::string& a, const std::string& b) {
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

// Names in bytewise order, each kind with its name: the order is found on entry numbers,
// then each cycle of it is walked once, so no second copy of the names is made.
void sort_by_name(std::vector<std::string>& names, std::vector<posix::EntryKind>& kinds) {
  std::vector<uint32_t> order = numbers(names.size());
  std::sort(order.begin(), order.end(),
            [&names](uint32_t a, uint32_t b) { return names[a] < names[b]; });
  for (size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    // The cycle through start: each place takes the entry that belongs there.
    std::string name = std::move(names[start]);
    posix::EntryKind kind = kinds[start];
    size_t at = start;
    while (order[at] != start) {
      size_t from = order[at];
      names[at] = std::move(names[from]);
      kinds[at] = kinds[from];
      order[at] = static_cast<uint32_t>(at);
      at = from;
    }
    names[at] = std::move(name);
    kinds[at] = kind;
    order[at] = static_cast<uint32_t>(at);
  }
}

}  // namespace

const std::vector<uint32_t>& DirListing::by_dos() const {
  if (!by_dos_made_) {
    by_dos_ = numbers(dos.size());
    std::sort(by_dos_.begin(), by_dos_.end(), [this](uint32_t a, uint32_t b) {
      return dos[a] < dos[b];
    });
    by_dos_made_ = true;
  }
  return by_dos_;
}

const std::vector<uint32_t>& DirListing::by_folded() const {
  if (!by_folded_made_) {
    by_folded_ = numbers(hosts.size());
    // Stable: among names equal but for case the first in order comes first.
    std::stable_sort(by_folded_.begin(), by_folded_.end(), [this](uint32_t a, uint32_t b) {
      return folded_compare(hosts[a], hosts[b]) < 0;
    });
    by_folded_made_ = true;
  }
  return by_folded_;
}

int DirListing::find(const std::string& typed) const {
  if (int at = find_exact(typed); at >= 0) return at;
  const std::string key = dosname::upper(typed);
  const std::vector<uint32_t>& d = by_dos();
  auto it = std::lower_bound(d.begin(), d.end(), key,
                             [this](uint32_t i, const std::string& k) { return dos[i] < k; });
  if (it != d.end() && dos[*it] == key) return static_cast<int>(*it);
  if (!dosname::short_form(typed).empty()) return -1;
  const std::vector<uint32_t>& f = by_folded();
  auto at = std::lower_bound(f.begin(), f.end(), typed, [this](uint32_t i, const std::string& k) {
    return folded_compare(hosts[i], k) < 0;
  });
  if (at != f.end() && folded_compare(hosts[*at], typed) == 0) return static_cast<int>(*at);
  return -1;
}

int DirListing::find_exact(const std::string& host) const {
  auto it = std::lower_bound(hosts.begin(), hosts.end(), host);
  return it != hosts.end() && *it == host ? static_cast<int>(it - hosts.begin()) : -1;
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
  if (int err = posix::list_entries(dir, listing->hosts, listing->kinds)) return err;
  sort_by_name(listing->hosts, listing->kinds);
  std::shared_ptr<const DirListing>& named = named_[dir];
  listing->dos = named ? dosname::assign_dos_names(listing->hosts, named->hosts, named->dos)
                       : dosname::assign_dos_names(listing->hosts);
  named = listing;
  // A bound, not an LRU: rereading is cheap, and memory stays small (the program keeps
  // under 10 MB even when many big directories have been visited).
  if (map_.size() >= 16) map_.clear();
  if (named_.size() > 16) {  // as bounded as the listings: older directories get names anew
    named_.clear();
    named_[dir] = listing;
  }
  map_[dir] = listing;
  out = listing;
  return dos_error::ok;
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
  listing->hosts = was.hosts;
  listing->kinds = was.kinds;
  auto at = std::lower_bound(listing->hosts.begin(), listing->hosts.end(), name);
  size_t i = static_cast<size_t>(at - listing->hosts.begin());
  if (at == listing->hosts.end() || *at != name) {
    listing->hosts.insert(at, name);
    listing->kinds.insert(listing->kinds.begin() + static_cast<std::ptrdiff_t>(i),
                          posix::EntryKind::other);
  } else {
    listing->kinds[i] = posix::EntryKind::other;  // a file replaced: a file again
  }
  listing->dos = dosname::assign_dos_names(listing->hosts, was.hosts, was.dos);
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
