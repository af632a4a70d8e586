// The DOS file layer: drives, current directories, path resolution and directories.
#include "host/host_dos.h"

#include <cstdlib>

#include "host/dos_names.h"
#include "host/dos_path.h"
#include "host/host_dos_impl.h"

namespace qv {

// Maps DOS drives, current directories and paths onto host directories. A path is parsed, then
// resolved part by part against cached directory listings into a Target of host names, which
// host_path joins into a string for the posix calls. Making and removing a directory share one
// order: resolve, check what was found, drop the parent's cached listing, then touch the host. The
// operations share the drive table, where an empty root means not ready, the current drive, the
// listing cache and one remembered alias.
HostDosConfig HostDosConfig::from_environment() {
  HostDosConfig c;
  for (int d = 0; d < 26; ++d) {
    std::string var = "QUORVANIX_DRIVE_";
    var.push_back(static_cast<char>('A' + d));
    const char* v = std::getenv(var.c_str());
    // Unset leaves the letter as the default configuration has it, unlike a variable that is set
    // but empty.
    if (!v) continue;
    if (*v) {
      c.drives[d] = v;
    } else {
      c.drives.erase(d);  // an empty value unmaps the letter
    }
  }
  c.start_directory = posix::working_directory();
  c.devices = DeviceMap::from_environment();
  return c;
}

std::unique_ptr<Dos> make_host_dos(const HostDosConfig& config) {
  return std::make_unique<HostDos>(config);
}

namespace {

// "/a/b/" -> "/a/b"; "" stays empty.
std::string strip_slashes(std::string s) {
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The loop runs one step past the end so that the last part is stored by the same branch as a
// slash. Empty parts are dropped: "/a//b/" gives "a" and "b", while "" and "/" give none.
std::vector<std::string> split_host(const std::string& rel) {
  std::vector<std::string> parts;
  std::string part;
  for (size_t i = 0; i <= rel.size(); ++i) {
    if (i == rel.size() || rel[i] == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(rel[i]);
    }
  }
  return parts;
}

}  // namespace

HostDos::HostDos(const HostDosConfig& config) : devices_(config.devices) {
  for (const auto& [drive, root] : config.drives) {
    if (drive < 0 || drive >= kDriveCount || root.empty()) continue;
    // Links are resolved here so that start_in can match roots against the real start directory as
    // plain text.
    drives_[drive].root = strip_slashes(posix::real_path(root));
  }
  start_in(config.start_directory.empty() ? posix::working_directory() : config.start_directory);
}

HostDos::~HostDos() {
  // A handle number is the table index plus kFirstHandle, so the index has to be shifted before
  // close takes it.
  for (int i = 0; i < kHandleCount; ++i)
    if (handles_[i].open) close(static_cast<uint16_t>(kFirstHandle + i));
}

// The start drive is the one whose root holds the directory most closely.
void HostDos::start_in(const std::string& dir) {
  std::string real = strip_slashes(posix::real_path(dir));
  int best = -1;
  size_t best_len = 0;
  for (int d = 0; d < kDriveCount; ++d) {
    const std::string& root = drives_[d].root;
    if (root.empty()) continue;
    // The character after the prefix must be a slash: root "/srv/data" holds "/srv/data/in" but
    // not "/srv/database". Root "/" is tested apart because it already ends in its slash.
    bool inside = root == "/" || real == root ||
                  (real.compare(0, root.size(), root) == 0 && real[root.size()] == '/');
    // The longest root wins; when two drives have the same root, the lower letter keeps it.
    if (inside && (best < 0 || root.size() > best_len)) {
      best = d;
      best_len = root.size();
    }
  }
  if (best < 0) {
    // No drive holds the directory, so the first mapped one is taken, at its root. With nothing
    // mapped the index is 2, drive C, which then answers not_ready.
    for (int d = 0; d < kDriveCount && best < 0; ++d)
      if (!drives_[d].root.empty()) best = d;
    current_ = best < 0 ? 2 : best;
    return;
  }
  current_ = best;
  // Root "/srv/data" and directory "/srv/data/in/new" leave "/in/new", which becomes the parts
  // "in" and "new".
  std::string rel = drives_[best].root == "/" ? real : real.substr(best_len);
  drives_[best].cwd = split_host(rel);
  // A start directory too deep for a DOS path gets a drive of its own, so the program
  // still starts among the user's files.
  if (dos_form(best, drives_[best].cwd).size() > kMaxDirectory) {
    // The search for a free letter starts at D. The new drive has the deep directory as its root,
    // so its own DOS path is empty and within the limit.
    for (int d = 3; d < kDriveCount; ++d) {
      if (!drives_[d].root.empty()) continue;
      drives_[d].root = real;
      drives_[best].cwd.clear();
      current_ = d;
      break;
    }
  }
}

// A negative letter_drive means the path named no drive. A number outside the table is
// invalid_drive, while a letter without a root is not_ready.
int HostDos::drive_of(int letter_drive, int& drive) const {
  drive = letter_drive < 0 ? current_ : letter_drive;
  if (drive < 0 || drive >= kDriveCount) return dos_error::invalid_drive;
  if (drives_[drive].root.empty()) return dos_error::not_ready;
  return dos_error::ok;
}

// Joins only the first n parts, which lets dos_form ask for the parent of each part in turn. A
// root of "/" gets no second slash. With parts to join, the root must not be empty, since back()
// is called on it.
std::string HostDos::host_path(int drive, const std::vector<std::string>& parts, size_t n) const {
  std::string p = drives_[drive].root;
  for (size_t i = 0; i < n && i < parts.size(); ++i) {
    if (p.back() != '/') p.push_back('/');
    p += parts[i];
  }
  return p;
}

// Returns an index into the listing or -1. The recursion goes one level deep at most, as the
// shortened name no longer ends in a blank, and a name of blanks alone is not shortened.
int HostDos::lookup(const DirListing& listing, const std::string& part) {
  int at = listing.find(part);
  if (at >= 0) return at;
  // Typed text is code page 437; host names are UTF-8.
  std::string host = cp437_name_to_host(part);
  if (host != part && (at = listing.find(host)) >= 0) return at;
  // DOS ignores blanks at the end of a name.
  size_t end = part.find_last_not_of(' ');
  if (end != std::string::npos && end + 1 < part.size()) return lookup(listing, part.substr(0, end + 1));
  return -1;
}

// Only one alias is held, and each call drops the one before even when it stores nothing. It lets
// resolve accept an entry's DOS name in another directory, where that entry's host name is wanted.
void HostDos::remember_alias(const Target& t) {
  recent_ = RecentAlias{};
  if (t.parts.empty() || t.dos_leaf.empty() || t.dos_leaf == t.parts.back()) return;
  recent_ = {parent_path(t), t.dos_leaf, t.parts.back()};
}

// Only the last part may be missing: the result is then still ok, with exists false and the part
// left for new_leaf to turn into a host name.
int HostDos::resolve(const char* name, Target& t) {
  DosPath p = parse_dos_path(name);
  if (p.bad_drive) return dos_error::invalid_drive;
  t = Target{};
  if (int err = drive_of(p.drive, t.drive)) return err;
  // A relative path starts at the current directory of the drive it names, which need not be the
  // current drive.
  if (!p.absolute) t.parts = drives_[t.drive].cwd;
  t.exists = true;
  t.dir_ref = true;
  for (size_t i = 0; i < p.parts.size(); ++i) {
    const std::string& part = p.parts[i];
    bool last = i + 1 == p.parts.size();
    // Stays true only when the path ends in "." or ".." or has no parts, so there is no typed name
    // that an alias could belong to.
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
    // If LONGNA~1 was remembered for "long name.txt", typing it in another directory means "long
    // name.txt" there, present or not. In the directory it came from, the ordinary lookup decides.
    if (!err && last && !recent_.dos.empty() && dir != recent_.dir &&
        dosname::upper(part) == recent_.dos) {
      int at = listing->find_host(recent_.host);
      t.parts.push_back(at >= 0 ? listing->hosts[at] : recent_.host);
      t.exists = at >= 0;
      t.leaf_is_host = true;
      if (t.exists) t.dos_leaf = listing->dos[at];
      continue;
    }
    int at = err ? -1 : lookup(*listing, part);
    if (!err && at < 0) {  // perhaps changed behind the cache's back
      err = cache_.get(dir, true, listing);
      at = err ? -1 : lookup(*listing, part);
    }
    if (at >= 0) {
      t.parts.push_back(listing->hosts[at]);
      t.dos_leaf = listing->dos[at];
      continue;
    }
    // A directory we may pass through but not list: take the name as it stands.
    std::string host = cp437_name_to_host(part);
    if (err == dos_error::access_denied && posix::exists(dir + "/" + host)) {
      t.parts.push_back(host);
      t.dos_leaf = dosname::upper(part);
      continue;
    }
    // An access_denied on the last part falls through as a missing entry, so a later create gets
    // the host's own answer.
    if (err && err != dos_error::access_denied) return dos_error::path_not_found;
    if (!last) return dos_error::path_not_found;
    t.parts.push_back(part);
    t.exists = false;
  }
  t.typed_leaf = p.parts.empty() ? std::string() : p.parts.back();
  if (!t.exists || t.dir_ref) t.dos_leaf.clear();
  return dos_error::ok;
}

// The result has no drive letter and no leading backslash; the root gives an empty string. A part
// takes its alias from the parent's listing only if the host name there matches exactly, otherwise
// a name is made from the part alone.
std::string HostDos::dos_form(int drive, const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::shared_ptr<const DirListing> listing;
    std::string name;
    if (cache_.get(host_path(drive, parts, i), false, listing) == 0) {
      int at = listing->find(parts[i]);
      if (at >= 0 && listing->hosts[at] == parts[i]) name = listing->dos[at];
    }
    if (name.empty()) name = dosname::assign_dos_names({parts[i]})[0];
    if (!out.empty()) out.push_back('\\');
    out += name;
  }
  return out;
}

// True when the target is the current directory of some mapped drive or lies above it.
bool HostDos::holds_current_directory(const Target& t) const {
  for (const Drive& d : drives_) {
    if (d.root.empty()) continue;
    // Compare host paths, so another drive's view of the same directory counts too.
    std::string cwd = d.root;
    for (const auto& part : d.cwd) cwd += (cwd.back() == '/' ? "" : "/") + part;
    std::string target = host_path(t);
    if (cwd == target ||
        (cwd.compare(0, target.size(), target) == 0 &&
         (target.back() == '/' || cwd[target.size()] == '/')))
      return true;
  }
  return false;
}

// Stops at the drive's root without testing it, so an unreadable root still ends the loop.
void HostDos::climb_to_listable(Drive& d) {
  while (!d.cwd.empty()) {
    std::string p = d.root;
    for (const auto& part : d.cwd) p += (p.back() == '/' ? "" : "/") + part;
    if (posix::can_list(p)) return;
    d.cwd.pop_back();
  }
}

// logical_drives is set even when the drive is refused. A drive with no root can be selected;
// resolving a path on it then gives not_ready.
int HostDos::select_drive(int drive, int& logical_drives) {
  logical_drives = kDriveCount;
  if (drive < 0 || drive >= kDriveCount) return dos_error::invalid_drive;
  current_ = drive;
  recent_ = RecentAlias{};
  // A current directory that vanished or cannot be read would fail every scan; going
  // back to this drive is how the program recovers from a failed scan, so climb.
  if (!drives_[drive].root.empty()) climb_to_listable(drives_[drive]);
  return dos_error::ok;
}

// Here 0 is the current drive and 1 is A, whereas select_drive counts A as 0.
int HostDos::current_directory(int drive, std::string& path) {
  path.clear();
  int d = drive == 0 ? current_ : drive - 1;
  if (d < 0 || d >= kDriveCount) return dos_error::invalid_drive;
  if (drives_[d].root.empty()) return dos_error::ok;  // a drive not ready has the root
  path = dos_form(d, drives_[d].cwd);
  return dos_error::ok;
}

int HostDos::change_directory(const char* path) {
  if (is_blank_name(path)) return dos_error::path_not_found;
  // Dropped before resolve, so the alias has no say in this path, and it stays dropped if the
  // change fails.
  recent_ = RecentAlias{};
  Target t;
  if (int err = resolve(path, t)) return err;
  if (!t.exists) return dos_error::path_not_found;
  posix::EntryInfo info;
  std::string host = host_path(t);
  if (posix::stat_entry(host, info) != 0 || !info.is_dir) return dos_error::path_not_found;
  if (!posix::can_list(host)) return dos_error::access_denied;
  if (dos_form(t.drive, t.parts).size() > kMaxDirectory) return dos_error::path_not_found;
  // Assigned after every check, so a failure leaves the old directory in place. The current drive
  // does not change.
  drives_[t.drive].cwd = t.parts;
  return dos_error::ok;
}

// Overwrites the last element of t.parts, so it needs a Target whose leaf resolve found missing. A
// leaf from the remembered alias is already a host name and must not be converted again.
int HostDos::new_leaf(Target& t) {
  if (t.leaf_is_host) return dos_error::ok;
  std::string leaf = trim_new_name(t.typed_leaf);
  if (!is_valid_new_name(leaf) || dosname::is_device_base(leaf)) return dos_error::path_not_found;
  t.parts.back() = cp437_name_to_host(leaf);
  return dos_error::ok;
}

int HostDos::make_directory(const char* path) {
  if (is_blank_name(path)) return dos_error::path_not_found;
  Target t;
  if (int err = resolve(path, t)) return err;
  if (t.exists) return dos_error::access_denied;
  if (int err = new_leaf(t)) return err;
  // The listing is dropped whether or not the host call then succeeds, at the cost of one more
  // read.
  cache_.invalidate(parent_path(t));
  return posix::make_dir(host_path(t));
}

int HostDos::remove_directory(const char* path) {
  if (is_blank_name(path)) return dos_error::path_not_found;
  Target t;
  if (int err = resolve(path, t)) return err;
  if (!t.exists) return dos_error::path_not_found;
  if (t.parts.empty()) return dos_error::access_denied;  // the root
  posix::EntryInfo info;
  if (posix::stat_entry(host_path(t), info) != 0 || !info.is_dir) return dos_error::path_not_found;
  if (holds_current_directory(t)) return dos_error::current_directory;
  cache_.invalidate(parent_path(t));
  int err = posix::remove_dir(host_path(t));
  return err == dos_error::general_failure ? dos_error::access_denied : err;
}

int HostDos::free_space(int drive, uint64_t& bytes) {
  bytes = 0;
  int d = drive == 0 ? current_ : drive - 1;
  if (d < 0 || d >= kDriveCount || drives_[d].root.empty()) return dos_error::invalid_drive;
  // The directory the user is in: a drive over "/" spans several file systems.
  if (posix::free_bytes(host_path(d, drives_[d].cwd, drives_[d].cwd.size()), bytes) == 0)
    return dos_error::ok;
  // The root is asked when the current directory gives no answer, for instance because it has
  // vanished.
  return posix::free_bytes(drives_[d].root, bytes) == 0 ? dos_error::ok : dos_error::invalid_drive;
}

void HostDos::version(uint8_t& major, uint8_t& minor) {
  major = 6;
  minor = 22;
}

}  // namespace qv
