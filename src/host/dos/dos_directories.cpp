// Directories: change, make and remove; free space.
#include "host/dos/dos_names.h"
#include "host/dos/dos_path.h"
#include "host/dos/host_dos_impl.h"

namespace qv {

// Resolves a DOS path to a drive and host path parts, checks what they name, and only then touches
// the host or the drive's current directory. Making and removing drop the parent's cached listing
// before the host call, so the next lookup rereads it whether or not the call succeeds. Free space
// is asked of the current directory first, with the drive's root as the fallback.
int HostDos::change_directory(const char* path) {
  if (is_blank_name(path)) return dos_error::path_not_found;
  recent_ = RecentAlias{};
  Target t;
  if (int err = resolve(path, t)) return err;
  if (!t.exists) return dos_error::path_not_found;
  posix::EntryInfo info;
  std::string host = host_path(t);
  if (posix::stat_entry(host, info) != 0 || !info.is_dir) return dos_error::path_not_found;
  if (!posix::can_list(host)) return dos_error::access_denied;
  if (dos_form(t.drive, t.parts).size() > kMaxDirectory) return dos_error::path_not_found;
  // Only the named drive's directory moves; current_ is left alone, so a path on another drive
  // does not switch to that drive.
  drives_[t.drive].cwd = t.parts;
  return dos_error::ok;
}

// Turns the typed last part of a missing target into the host name to create: trimmed, checked,
// then converted from code page 437. It overwrites parts.back(), so host_path(t) means the new
// entry only after this call.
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
  // Drive 0 means the current one and the others count from 1, so drive 3 gives index 2. The range
  // test must come before drives_ is indexed.
  int d = drive == 0 ? current_ : drive - 1;
  if (d < 0 || d >= kDriveCount || drives_[d].root.empty()) return dos_error::invalid_drive;
  // The directory the user is in: a drive over "/" spans several file systems.
  if (posix::free_bytes(host_path(d, drives_[d].cwd, drives_[d].cwd.size()), bytes) == 0)
    return dos_error::ok;
  return posix::free_bytes(drives_[d].root, bytes) == 0 ? dos_error::ok : dos_error::invalid_drive;
}

}  // namespace qv
