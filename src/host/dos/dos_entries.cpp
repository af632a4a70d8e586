// Deleting, renaming and the attributes of directory entries.
#include "host/dos/dos_names.h"
#include "host/dos/dos_path.h"
#include "host/dos/host_dos_impl.h"

namespace qv {

// Works on directory entries by name: each call resolves the name afresh, refuses what DOS would
// refuse, and then makes one change on the host. Rename shares its checks of both names with
// rename_over through resolve_rename, which changes nothing on the host. Calls that add or remove
// a name drop the cached listings of the directories concerned first; changing attributes leaves
// the names, and so the listings, as they are.
int HostDos::remove(const char* name) {
  if (!canonical_device_name(name).empty()) return dos_error::access_denied;
  if (is_blank_name(name)) return dos_error::file_not_found;
  Target t;
  if (int err = resolve(name, t)) return err;
  if (!t.exists) return dos_error::file_not_found;
  if (t.dir_ref) return dos_error::access_denied;
  cache_.invalidate(parent_path(t));
  return posix::remove_file(host_path(t));
}

int HostDos::resolve_rename(const char* from, const char* to, Target& src, Target& dst,
                            bool remember) {
  if (!canonical_device_name(from).empty() || !canonical_device_name(to).empty())
    return dos_error::access_denied;
  if (is_blank_name(from)) return dos_error::file_not_found;
  if (is_blank_name(to)) return dos_error::path_not_found;
  if (int err = resolve(from, src)) return err;
  if (!src.exists) return dos_error::file_not_found;
  if (src.dir_ref) return dos_error::access_denied;
  if (remember && !src.leaf_is_host) remember_alias(src);
  int err = resolve(to, dst);
  // The source has already resolved, so its drive works; a destination drive that is invalid or
  // not ready must be another one, and the answer is the same as for two different drives.
  if (err == dos_error::not_ready || err == dos_error::invalid_drive)
    return dos_error::not_same_device;
  if (err) return err;
  if (dst.drive != src.drive) return dos_error::not_same_device;
  if (dst.dir_ref) return dos_error::access_denied;
  return dos_error::ok;
}

int HostDos::rename(const char* from, const char* to) {
  Target src, dst;
  if (int err = resolve_rename(from, to, src, dst, true)) return err;
  if (dst.exists) {
    // The same entry under another spelling: a change of case is a rename.
    if (host_path(dst) != host_path(src) || dst.typed_leaf == src.parts.back())
      return dos_error::access_denied;
    // Renaming README to readme finds the source itself as the destination. Clearing exists treats
    // it as a new name, and new_leaf then puts the typed spelling in place of the found one.
    // Typing the name exactly as it stands was refused above.
    dst.exists = false;
  }
  if (int e = new_leaf(dst)) return e;
  // The current directory is kept as path parts, which would name nothing once a directory on that
  // path had another name.
  if (holds_current_directory(src)) return dos_error::access_denied;
  cache_.invalidate(parent_path(src));
  cache_.invalidate(parent_path(dst));
  int err = posix::rename_entry(host_path(src), host_path(dst));
  return err == dos_error::general_failure ? dos_error::access_denied : err;
}

int HostDos::long_name(const char* name, std::string& host) {
  host.clear();
  if (!canonical_device_name(name).empty()) return dos_error::access_denied;
  if (is_blank_name(name)) return dos_error::file_not_found;
  Target t;
  if (int err = resolve(name, t)) return err;
  if (!t.exists) return dos_error::file_not_found;
  if (t.parts.empty() || t.dir_ref || t.dos_leaf.empty()) return dos_error::ok;
  // An empty host with an ok result means there is no longer name to show: readme.txt has the
  // short form README.TXT, which is its DOS name already. Only a name that needed an alias is
  // returned.
  if (dosname::short_form(t.parts.back()) != t.dos_leaf) host = t.parts.back();
  return dos_error::ok;
}

int HostDos::get_attributes(const char* name, uint16_t& attr) {
  attr = 0;
  if (is_blank_name(name)) return dos_error::file_not_found;
  Target t;
  if (int err = resolve(name, t)) return err;
  if (!t.exists) return dos_error::file_not_found;
  // A root has no last part, so it must be answered before parts.back() is used below.
  if (t.parts.empty()) {
    attr = dos_attr::directory;
    return dos_error::ok;
  }
  posix::EntryInfo info;
  if (int err = posix::stat_entry(host_path(t), info)) return err;
  // A directory reached as "." or ".." is judged under the name ".", so a host name with a leading
  // dot does not make it hidden.
  attr = dos_entry_attributes(t.dir_ref ? std::string(".") : t.parts.back(), info);
  return dos_error::ok;
}

int HostDos::set_attributes(const char* name, uint16_t attr) {
  uint16_t now;
  if (int err = get_attributes(name, now)) return err;
  // The directory and volume bits cannot change, and hidden and system come from the
  // host entry's name and kind.
  const uint16_t fixed =
      dos_attr::directory | dos_attr::volume | dos_attr::hidden | dos_attr::system;
  // The caller must pass these bits back as get_attributes gave them: for a directory, a value
  // without the directory bit is refused, and one with it succeeds but changes nothing.
  if ((attr & fixed) != (now & fixed)) return dos_error::access_denied;
  if (now & dos_attr::directory) return dos_error::ok;
  Target t;
  if (int err = resolve(name, t)) return err;
  return posix::set_read_only(host_path(t), attr & dos_attr::read_only);
}

}  // namespace qv
