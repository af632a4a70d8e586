// Find first / find next over cached directory listings. The search state lives in the
// caller's find record: the host directory, the mask and the position in the listing,
// where positions 0 and 1 are the "." and ".." entries of a subdirectory.
#include <algorithm>
#include <cstring>

#include "host/dos/dos_names.h"
#include "host/dos/dos_path.h"
#include "host/dos_time.h"
#include "host/dos/host_dos_impl.h"

namespace qv {
uint8_t dos_entry_attributes(std::string_view host, const posix::EntryInfo& info) {
  uint8_t attr;
  if (info.special) {
    attr = dos_attr::system;
  } else if (info.is_dir) {
    attr = dos_attr::directory;
  } else {
    attr = dos_attr::archive | (info.writable ? 0 : dos_attr::read_only);
  }
  if (!host.empty() && host[0] == '.' && host != "." && host != "..") attr |= dos_attr::hidden;
  return attr;
}

namespace {

void fill(FindRecord& rec, std::string_view dos, uint8_t attr, const posix::EntryInfo& info) {
  rec.attr = attr;
  dostime::pack(info.mtime, rec.time, rec.date);
  rec.size = static_cast<uint32_t>(std::min<uint64_t>(info.size, 0xFFFFFFFFu));
  // Only the name and its zero are written: the caller's blanks behind stay.
  size_t n = std::min<size_t>(dos.size(), 12);
  std::memcpy(rec.name, dos.data(), n);
  rec.name[n] = 0;
}

}  // namespace

int HostDos::find_first(const char* mask, uint8_t attr, FindRecord& rec) {
  std::string m = mask ? mask : "";
  size_t cut = m.find_last_of("\\/:");
  std::string dir_part = cut == std::string::npos ? std::string() : m.substr(0, cut + 1);
  std::string name_part = cut == std::string::npos ? m : m.substr(cut + 1);
  recent_ = RecentAlias{};
  Target t;
  if (int err = resolve(dir_part.c_str(), t)) return err;
  std::string dir = host_path(t);
  posix::EntryInfo info;
  if (!t.exists || posix::stat_entry(dir, info) != 0 || !info.is_dir)
    return dos_error::path_not_found;
  std::shared_ptr<const DirListing> listing;
  // Every new search reads the directory again, so the list shows what is there now.
  if (int err = cache_.get(dir, true, listing)) return err;
  rec.search_dir = dir;
  rec.search_mask = name_part;
  rec.search_attr = attr;
  rec.next_index = t.parts.empty() ? 2 : 0;  // a root has no "." and ".."
  if (name_part.empty()) return dos_error::no_more_files;
  return find_next(rec);
}

int HostDos::find_next(FindRecord& rec) {
  if (rec.search_dir.empty() || rec.search_mask.empty()) return dos_error::no_more_files;
  std::shared_ptr<const DirListing> listing;
  if (int err = cache_.last(rec.search_dir, listing)) return err;
  const std::string& dir = rec.search_dir;
  const size_t total = listing->size() + 2;
  while (rec.next_index < total) {
    uint32_t i = rec.next_index++;
    posix::EntryInfo info;
    if (i < 2) {
      const char* dots = i == 0 ? "." : "..";
      if (!(rec.search_attr & dos_attr::directory) || !dosname::mask_matches(rec.search_mask, dots))
        continue;
      if (posix::stat_entry(i == 0 ? dir : dir + "/..", info) != 0) continue;
      fill(rec, dots, dos_attr::directory, info);
      return dos_error::ok;
    }
    const std::string_view host = listing->host(i - 2);
    const std::string_view dos = listing->dos(i - 2);
    posix::EntryKind kind = listing->kind(i - 2);
    if (kind == posix::EntryKind::other && rec.only_directories) continue;
    if (kind == posix::EntryKind::directory && !(rec.search_attr & dos_attr::directory)) continue;
    if (!dosname::mask_matches(rec.search_mask, std::string(dos))) continue;
    std::string path = dir;
    if (path.back() != '/') path += '/';
    path += host;
    if (posix::stat_entry(path, info) != 0) continue;
    uint8_t attr = dos_entry_attributes(host, info);
    // Hidden and system entries of the host never show; directories only when asked.
    if (attr & (dos_attr::hidden | dos_attr::system)) continue;
    if ((attr & dos_attr::directory) && !(rec.search_attr & dos_attr::directory)) continue;
    fill(rec, dos, attr, info);
    return dos_error::ok;
  }
  return dos_error::no_more_files;
}

}  // namespace qv
