// DOS file handles: disk files and devices opened by name, read, write, seek, times.
#include "host/dos/dos_names.h"
#include "host/dos/dos_path.h"
#include "host/dos_time.h"
#include "host/devices/device_backends.h"
#include "host/dos/host_dos_impl.h"
#include "host/dos/unfinished_files.h"

namespace qv {

// Serves file handles from a fixed table whose slots hold either a host descriptor or a device.
// Opening and creating take a free slot and mark it open as their last step, so a failure on the
// way leaves it free. Writes gather in the slot and go out through the sink made here; reads on a
// read-only handle come through a read-ahead buffer. Reading a file open for both, seeking and
// setting the time therefore settle the gathered writes first. Closing flushes, closes, removes a
// temporary file still named and clears the slot.
WriteBehind::Sink HostDos::sink_of(Handle& h) {
  if (h.device) {
    Device* d = h.device.get();
    return [d](const uint8_t* b, uint32_t n, uint32_t& w) { return d->write(b, n, w); };
  }
  int fd = h.fd;
  return [fd](const uint8_t* b, uint32_t n, uint32_t& w) { return posix::write_fd(fd, b, n, w); };
}

void HostDos::flush_output() {
  for (Handle& h : handles_)
    if (h.open && h.behind.holding()) h.behind.flush_now(sink_of(h));
}

// A number below kFirstHandle gives a negative index and is refused like one past the table or a
// closed slot. The pointer leads into the table itself, so after close_handle it shows an empty
// slot.
HostDos::Handle* HostDos::handle_at(uint16_t handle) {
  int i = static_cast<int>(handle) - kFirstHandle;
  if (i < 0 || i >= kHandleCount || !handles_[i].open) return nullptr;
  return &handles_[i];
}

// The slot is cleared but not marked open: until the caller does that, a second call would hand
// out the same one.
int HostDos::take_handle(uint16_t& handle) {
  for (int i = 0; i < kHandleCount; ++i) {
    if (handles_[i].open) continue;
    handles_[i] = Handle{};
    handle = static_cast<uint16_t>(kFirstHandle + i);
    return dos_error::ok;
  }
  return dos_error::too_many_open_files;
}

// A DOS device opened by name goes to its back end, whatever the open mode.
int HostDos::open_named_device(const std::string& canonical, Handle& slot) {
  int err = 0;
  std::string why;
  slot.device = open_mapped_device(canonical, devices_, err, why);
  device_error_ = slot.device ? std::string() : why;
  device_notice_.clear();
  if (slot.device) return dos_error::ok;
  // No device and no error code still has to be a failure, or the caller would mark a slot with
  // nothing behind it as open.
  return err ? err : dos_error::file_not_found;
}

// Returns err unchanged so that it can wrap a call. It asks the device for its reason, so it must
// run before the slot is cleared.
int HostDos::note_device_failure(const Handle& h, int err) {
  if (err && h.device) device_error_ = h.device->why_failed();
  return err;
}

int HostDos::open(const char* name, uint8_t mode, uint16_t& handle) {
  handle = 0;
  // Mode 0x42 gives access 2, reading and writing; 0 is reading only and 1 writing only.
  uint8_t access = mode & 7;  // the sharing bits mean nothing here
  if (access > 2) return dos_error::invalid_access;
  uint16_t h;
  if (int err = take_handle(h)) return err;
  Handle& slot = handles_[h - kFirstHandle];
  std::string device = canonical_device_name(name);
  if (!device.empty()) {
    if (int err = open_named_device(device, slot)) return err;
  } else {
    Target t;
    if (is_blank_name(name)) return dos_error::file_not_found;
    if (int err = resolve(name, t)) return err;
    if (!t.exists) return dos_error::file_not_found;
    if (t.dir_ref) return dos_error::access_denied;
    if (int err = posix::open_file(host_path(t), access, slot.fd)) return err;
    // A destination opened by the source's name must not take the source's place.
    if (!t.leaf_is_host) remember_alias(t);
  }
  slot.open = true;
  slot.mode = access;
  handle = h;
  return dos_error::ok;
}

int HostDos::create(const char* name, uint8_t attr, uint16_t& handle) {
  handle = 0;
  uint16_t h;
  if (int err = take_handle(h)) return err;
  Handle& slot = handles_[h - kFirstHandle];
  std::string device = canonical_device_name(name);
  if (!device.empty()) {
    if (int err = open_named_device(device, slot)) return err;
  } else {
    Target t;
    if (is_blank_name(name)) return dos_error::path_not_found;
    if (int err = resolve(name, t)) return err;
    if (t.dir_ref) return dos_error::access_denied;
    // Only a new name is checked and converted; an entry already there keeps its host spelling.
    if (!t.exists)
      if (int err = new_leaf(t)) return err;
    cache_.invalidate(parent_path(t));
    if (int err = posix::create_file(host_path(t), attr & dos_attr::read_only, slot.fd)) return err;
  }
  slot.open = true;
  slot.mode = 2;
  handle = h;
  return dos_error::ok;
}

int HostDos::close(uint16_t handle) {
  Handle* h = handle_at(handle);
  if (!h) return dos_error::invalid_handle;
  return close_handle(*h);
}

int HostDos::close_handle(Handle& h) {
  // Gathered writes go out first; their failure is the close's, as a job refused at
  // its end is.
  int err = note_device_failure(h, settle(h));
  if (h.device) {
    h.device->set_job_wait(job_wait_);
    int closed = note_device_failure(h, h.device->close());
    // The first failure wins: an error from the flush is not replaced by that of the close, though
    // the close is still made.
    if (!err) err = closed;
    if (!err) device_notice_ = h.device->job_notice();
  } else {
    // DOS writes a set date at close; writes after the set must not undo it.
    if (h.time_set) posix::set_file_mtime(h.fd, h.set_time);
    int closed = posix::close_fd(h.fd);
    if (!err) err = closed;
  }
  // place_temporary empties temp_path before it closes, so a path still here belongs to a
  // temporary file that was never placed.
  if (!h.temp_path.empty()) posix::remove_file(h.temp_path);
  posix::forget_unfinished(h.unfinished);
  h = Handle{};
  return err;
}

int HostDos::read(uint16_t handle, uint8_t* buf, uint32_t count, uint32_t& got) {
  got = 0;
  Handle* h = handle_at(handle);
  if (!h) return dos_error::invalid_handle;
  if (h->device || h->mode == 1) return dos_error::access_denied;
  // Only a read-only handle reads ahead. One open for both shares a single host position between
  // reads and writes, so it settles its writes and reads directly.
  if (h->mode == 0) return h->ahead.read(h->fd, buf, count, got);
  if (int err = settle(*h)) return err;
  return posix::read_fd(h->fd, buf, count, got);
}

int HostDos::write(uint16_t handle, const uint8_t* buf, uint32_t count, uint32_t& written) {
  written = 0;
  Handle* h = handle_at(handle);
  if (!h) return dos_error::invalid_handle;
  if (h->mode == 0) return dos_error::access_denied;
  // DOS cuts a file at a write of 0 bytes; nothing here relies on that and it could
  // only lose data, so a write of nothing does nothing.
  if (count == 0) return dos_error::ok;
  return note_device_failure(*h, h->behind.write(sink_of(*h), buf, count, written));
}

int HostDos::seek(uint16_t handle, uint8_t origin, int64_t offset, uint64_t& position) {
  position = 0;
  Handle* h = handle_at(handle);
  if (!h) return dos_error::invalid_handle;
  // A device accepts origins 0 to 2 and reports position 0, so a seek alone cannot tell it from an
  // empty file; open_disk_file asks is_device first.
  if (h->device) return origin <= 2 ? dos_error::ok : dos_error::invalid_function;
  // Reading ahead leaves the host position past the program's: with 512 bytes fetched and 100
  // taken it is 412 too far, and a seek relative to the current position would be off by that
  // much.
  if (int err = h->ahead.give_back(h->fd)) return err;
  if (int err = settle(*h)) return err;
  return posix::seek_fd(h->fd, origin, offset, position);
}

int HostDos::get_file_time(uint16_t handle, uint16_t& time, uint16_t& date) {
  time = date = 0;
  Handle* h = handle_at(handle);
  if (!h) return dos_error::invalid_handle;
  time_t t = ::time(nullptr);
  // A time set through this handle is answered from the slot, since later writes move the host's
  // own. A device reports the present time.
  if (h->time_set) {
    t = h->set_time;
  } else if (!h->device) {
    if (int err = posix::file_mtime(h->fd, t)) return err;
  }
  dostime::pack(t, time, date);
  return dos_error::ok;
}

int HostDos::set_file_time(uint16_t handle, uint16_t time, uint16_t date) {
  Handle* h = handle_at(handle);
  if (!h) return dos_error::invalid_handle;
  if (h->device) return dos_error::ok;
  time_t t;
  if (!dostime::unpack(time, date, t)) return dos_error::invalid_function;
  // Writes still held would change the file's time again if they went out after it was set.
  if (int err = settle(*h)) return err;
  h->time_set = true;
  h->set_time = t;
  return posix::set_file_mtime(h->fd, t);
}

bool HostDos::is_device(uint16_t handle) {
  Handle* h = handle_at(handle);
  return h && h->device;
}

bool HostDos::take_utf8(uint16_t handle) {
  Handle* h = handle_at(handle);
  return h && h->device && h->device->take_utf8();
}

// A title for a disk file or an invalid handle is ignored, so callers need not ask what the handle
// is; set_job_layout does the same.
void HostDos::set_job_title(uint16_t handle, const std::string& title) {
  if (Handle* h = handle_at(handle); h && h->device) h->device->set_title(title);
}

void HostDos::set_job_layout(uint16_t handle, const JobLayout& layout) {
  if (Handle* h = handle_at(handle); h && h->device) h->device->set_layout(layout);
}

}  // namespace qv
