// Resolving DOS names to host paths: lookups by alias, the DOS form of a directory.
#include "host/dos/dos_names.h"
#include "host/dos/dos_path.h"
#include "host/dos/host_dos_impl.h"

namespace qv {

int HostDos::lookup(const DirListing& listing, const std::string& part) {
  int at = listing.find(part);
  if (at >= 0) return at;
  // Typed text is code page 437; host names are UTF-8.
  std::string host = cp437_name_to_host(part);
  if (host != part && (at = listing.find(host)) >= 0) return at;
  // DOS ignores blanks at the end of a name.
  size_t end = part.find_last_not_of(' ');
  if (end != std::string::npos && end + 1 < part.size())
    return lookup(listing, part.substr(0, end + 1));
  return -1;
}

void HostDos::remember_alias(const Target& t) {
  recent_ = RecentAlias{};
  if (t.parts.empty() || t.dos_leaf.empty()) return;
  recent_ = {parent_path(t), t.dos_leaf, t.parts.back()};
}

int HostDos::resolve(const char* name, Target& t) {
  DosPath p = parse_dos_path(name);
  if (p.bad_drive) return dos_error::invalid_drive;
  t = Target{};
  if (int err = drive_of(p.drive, t.drive)) return err;
  if (!p.absolute) t.parts = drives_[t.drive].cwd;
  t.exists = true;
  t.dir_ref = true;
  for (size_t i = 0; i < p.parts.size(); ++i) {
    const std::string& part = p.parts[i];
    bool last = i + 1 == p.parts.size();
    t.dir_ref = last;
    if (part == ".") continue;
    if (part == "..") {  // stops at the drive's root
      if (!t.parts.empty()) t.parts.pop_back();
      continue;
    }
    t.dir_ref = false;
    std::string dir = host_path(t.drive, t.parts, t.parts.size());
    std::shared_ptr<const DirListing> listing;
    int err = cache_.get(dir, false, listing);
    if (!err && last && !recent_.dos.empty() && dir != recent_.dir &&
        dosname::upper(part) == recent_.dos) {
      // That very host name: a sibling differing only in case is another file. Where
      // the file system folds case, the kernel's answer decides.
      int at = listing->find_exact(recent_.host);
      t.parts.push_back(recent_.host);
      t.exists = at >= 0 || posix::exists(dir + "/" + recent_.host);
      t.leaf_is_host = true;
      if (t.exists) t.dos_leaf = at >= 0 ? std::string(listing->dos(at)) : recent_.dos;
      continue;
    }
    int at = err ? -1 : lookup(*listing, part);
    if (!err && at < 0) {  // perhaps changed behind the cache's back
      err = cache_.get(dir, true, listing);
      at = err ? -1 : lookup(*listing, part);
    }
    if (at >= 0) {
      t.parts.emplace_back(listing->host(at));
      t.dos_leaf = listing->dos(at);
      continue;
    }
    // A directory we may pass through but not list: take the name as it stands.
    std::string host = cp437_name_to_host(part);
    if (err == dos_error::access_denied && posix::exists(dir + "/" + host)) {
      t.parts.push_back(host);
      t.dos_leaf = dosname::upper(part);
      continue;
    }
    if (err && err != dos_error::access_denied) return dos_error::path_not_found;
    if (!last) return dos_error::path_not_found;
    t.parts.push_back(part);
    t.exists = false;
  }
  t.typed_leaf = p.parts.empty() ? std::string() : p.parts.back();
  if (!t.exists || t.dir_ref) t.dos_leaf.clear();
  return dos_error::ok;
}

std::string HostDos::dos_form(int drive, const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::shared_ptr<const DirListing> listing;
    std::string name;
    if (cache_.get(host_path(drive, parts, i), false, listing) == 0) {
      int at = listing->find(parts[i]);
      if (at >= 0 && listing->host(at) == parts[i]) name = listing->dos(at);
    }
    if (name.empty()) name = dosname::assign_dos_names({parts[i]})[0];
    if (!out.empty()) out.push_back('\\');
    out += name;
  }
  return out;
}

bool HostDos::holds_current_directory(const Target& t) const {
  for (const Drive& d : drives_) {
    if (d.root.empty()) continue;
    // Compare host paths, so another drive's view of the same directory counts too.
    std::string cwd = d.root;
    for (const auto& part : d.cwd) cwd += (cwd.back() == '/' ? "" : "/") + part;
    std::string target = host_path(t);
    if (cwd == target || (cwd.compare(0, target.size(), target) == 0 &&
                          (target.back() == '/' || cwd[target.size()] == '/')))
      return true;
  }
  return false;
}

}  // namespace qv
