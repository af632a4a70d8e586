// What copy and move need beyond DOS: file identity, free space of a directory,
// temporary files, transfers between handles, permission bits and exact times, and the
// rename that replaces an existing file in one step.
#include "host/devices/devices.h"
#include "host/dos/dos_names.h"
#include "host/dos/dos_path.h"
#include "host/dos/host_dos_impl.h"
#include "host/dos/posix_copy.h"
#include "host/dos/unfinished_files.h"

namespace qv {

int HostDos::identity(const char* name, FileIdentity& id) {
  id = FileIdentity{};
  if (!canonical_device_name(name).empty()) return dos_error::access_denied;
  if (is_blank_name(name)) return dos_error::file_not_found;
  Target t;
  if (int err = resolve(name, t)) return err;
  if (!t.exists) return dos_error::file_not_found;
  if (!t.leaf_is_host && !t.dir_ref) remember_alias(t);
  return posix::identity_of(host_path(t), id.device, id.inode);
}

int HostDos::handle_identity(uint16_t handle, FileIdentity& id) {
  id = FileIdentity{};
  Handle* h = handle_at(handle);
  if (!h) return dos_error::invalid_handle;
  if (h->device) return dos_error::access_denied;
  return posix::identity_of_fd(h->fd, id.device, id.inode);
}

int HostDos::resolve_directory(const char* dir, std::string& host) {
  if (!canonical_device_name(dir).empty()) return dos_error::path_not_found;
  Target t;
  if (int err = resolve(dir, t)) return err;
  if (!t.exists) return dos_error::path_not_found;
  host = host_path(t);
  posix::EntryInfo info;
  if (posix::stat_entry(host, info) != 0 || !info.is_dir) return dos_error::path_not_found;
  return dos_error::ok;
}

int HostDos::free_space_in(const char* dir, uint64_t& bytes) {
  bytes = 0;
  std::string host;
  if (int err = resolve_directory(dir, host)) return err;
  return posix::free_bytes(host, bytes);
}

int HostDos::create_temporary(const char* dir, uint16_t& handle) {
  handle = 0;
  std::string host;
  if (int err = resolve_directory(dir, host)) return err;
  uint16_t h;
  if (int err = take_handle(h)) return err;
  Handle& slot = handles_[h - kFirstHandle];
  if (int err = posix::create_temp_in(host, slot.temp_path, slot.fd)) return err;
  // A file without a name changes no listing; a hidden one does.
  if (!slot.temp_path.empty()) {
    slot.unfinished = posix::note_unfinished(slot.temp_path);
    cache_.invalidate(host);
  }
  slot.open = true;
  slot.mode = 2;
  slot.temporary = true;
  slot.temp_dir = host;
  handle = h;
  return dos_error::ok;
}

int HostDos::place_temporary(uint16_t handle, const char* name) {
  Handle* h = handle_at(handle);
  if (!h) return dos_error::invalid_handle;
  if (!h->temporary) return dos_error::access_denied;
  Target dst;
  int err = dos_error::ok;
  // A file without a name reaches the directory only with the rename below.
  const bool unnamed = h->temp_path.empty();
  if (!canonical_device_name(name).empty()) err = dos_error::access_denied;
  if (!err && is_blank_name(name)) err = dos_error::path_not_found;
  if (!err) err = resolve(name, dst);
  const std::string dir = parent_path(dst);
  const bool one_change = unnamed && dir == h->temp_dir;
  if (!err) err = replaceable(dst);
  // An unnamed file gets a hidden name first: the one step that replaces the
  // destination is a rename.
  if (!err && h->temp_path.empty()) {
    err = posix::name_temp(h->fd, h->temp_dir, h->temp_path);
    if (!err) h->unfinished = posix::note_unfinished(h->temp_path);
  }
  std::string temp = h->temp_path;
  h->temp_path.clear();  // kept by this call from here on, not by the close
  int slot = h->unfinished;
  h->unfinished = -1;
  int closed = close_handle(*h);
  if (!err) err = closed;
  if (!one_change) cache_.invalidate(dir);
  if (!err) err = posix::replace_entry(temp, host_path(dst));
  if (err && !temp.empty()) posix::remove_file(temp);
  posix::forget_unfinished(slot);
  // One new name where the listing was just found current: it takes that name.
  if (one_change && !err) cache_.added(dir, dst.parts.back());
  if (one_change && err) cache_.invalidate(dir);
  return err;
}

int HostDos::transfer(uint16_t from, uint16_t to, uint32_t count, uint32_t& copied, bool& full) {
  copied = 0;
  full = false;
  Handle* in = handle_at(from);
  Handle* out = handle_at(to);
  if (!in || !out) return dos_error::invalid_handle;
  if (in->device || in->mode == 1 || out->mode == 0) return dos_error::access_denied;
  if (int err = in->ahead.give_back(in->fd)) return err;
  if (int err = settle(*in)) return err;  // a file open for writing too: its own bytes first
  if (int err = settle(*out)) return err;
  if (out->device) {
    // A device takes what a buffer holds; the kernel copy only knows files.
    uint8_t buf[4096];
    while (copied < count) {
      uint32_t want = count - copied < sizeof buf ? count - copied : sizeof buf;
      uint32_t got = 0, put = 0;
      if (int err = posix::read_fd(in->fd, buf, want, got)) return err;
      if (got == 0) break;
      if (int err = out->device->write(buf, got, put)) return err;
      copied += put;
    }
    return dos_error::ok;
  }
  return posix::copy_range(in->fd, out->fd, count, copied, full);
}

int HostDos::copy_stamp(uint16_t from, uint16_t to, bool keep_time) {
  Handle* in = handle_at(from);
  Handle* out = handle_at(to);
  if (!in || !out) return dos_error::invalid_handle;
  if (in->device || out->device) return dos_error::ok;
  if (int err = settle(*out)) return err;
  out->time_set = false;  // the exact time wins over a packed one set before
  return posix::copy_mode_and_time(in->fd, out->fd, keep_time);
}

int HostDos::replaceable(Target& dst) {
  if (dst.dir_ref) return dos_error::access_denied;
  posix::EntryInfo info;
  if (!dst.exists) return new_leaf(dst);
  if (posix::stat_entry(host_path(dst), info) == 0 && info.is_regular && !info.writable)
    return dos_error::access_denied;  // a read-only file is not replaced, as it is not created
  return dos_error::ok;
}

int HostDos::rename_over(const char* from, const char* to) {
  Target src, dst;
  // No name is remembered here: the source's name that identity and open remembered
  // stays the one the destination means.
  if (int err = resolve_rename(from, to, src, dst, false)) return err;
  if (int err = replaceable(dst)) return err;
  if (host_path(dst) == host_path(src)) return dos_error::ok;
  posix::EntryInfo info;
  if (posix::stat_entry(host_path(src), info) != 0 || info.is_dir) return dos_error::access_denied;
  cache_.invalidate(parent_path(src));
  cache_.invalidate(parent_path(dst));
  return posix::replace_entry(host_path(src), host_path(dst));
}

}  // namespace qv
