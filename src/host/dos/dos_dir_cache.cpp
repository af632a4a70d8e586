// Cached directory listings with DOS names.
#include "host/dos/dos_dir_cache.h"

#include <algorithm>

#include "host/dos.h"
#include "host/dos/dos_names.h"

namespace qv {
namespace {

std::string folded(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Longer than any file system's time step.
constexpr int64_t kSettledNs = 100'000'000;

}  // namespace

int DirListing::find(const std::string& typed) const {
  if (auto it = by_host_.find(typed); it != by_host_.end()) return it->second;
  if (auto it = by_dos_.find(dosname::upper(typed)); it != by_dos_.end()) return it->second;
  if (!dosname::short_form(typed).empty()) return -1;
  if (auto it = by_folded_.find(folded(typed)); it != by_folded_.end()) return it->second;
  return -1;
}

int DirListing::find_exact(const std::string& host) const {
  auto it = by_host_.find(host);
  return it != by_host_.end() ? it->second : -1;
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
  if (int err = posix::list_names(dir, listing->hosts)) return err;
  std::sort(listing->hosts.begin(), listing->hosts.end());
  std::unordered_map<std::string, std::string>& kept = names_[dir];
  listing->dos = dosname::assign_dos_names(listing->hosts, kept);
  kept.clear();
  for (int i = 0; i < static_cast<int>(listing->hosts.size()); ++i) {
    listing->by_host_.emplace(listing->hosts[i], i);
    listing->by_dos_.emplace(listing->dos[i], i);
    listing->by_folded_.emplace(folded(listing->hosts[i]), i);  // the first in order wins
    kept.emplace(listing->hosts[i], listing->dos[i]);
  }
  // A bound, not an LRU: rereading is cheap, and memory stays small (the program keeps
  // under 10 MB even when many big directories have been visited).
  if (map_.size() >= 16) map_.clear();
  if (names_.size() > 16) {  // as bounded as the listings: older directories get names anew
    std::unordered_map<std::string, std::string> mine = std::move(kept);
    names_.clear();
    names_[dir] = std::move(mine);
  }
  map_[dir] = listing;
  out = listing;
  return dos_error::ok;
}

int DirCache::last(const std::string& dir, std::shared_ptr<const DirListing>& out) {
  auto it = map_.find(dir);
  if (it == map_.end()) return get(dir, false, out);
  out = it->second;
  return dos_error::ok;
}

}  // namespace qv
