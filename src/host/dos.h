// The DOS file services (interrupt 21h) as the program relies on them. Every call returns
// a DOS error code: 0 for success (carry clear), else the code the screens branch on.
// Names are ASCIIZ byte strings in code page 437 with drive letters and backslashes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

namespace dos_error {
constexpr int ok = 0;
constexpr int invalid_function = 0x01;
constexpr int file_not_found = 0x02;
constexpr int path_not_found = 0x03;
constexpr int too_many_open_files = 0x04;
constexpr int access_denied = 0x05;
constexpr int invalid_handle = 0x06;
constexpr int invalid_access = 0x0C;
constexpr int invalid_drive = 0x0F;
constexpr int current_directory = 0x10;  // removing the current directory
constexpr int not_same_device = 0x11;
constexpr int no_more_files = 0x12;
constexpr int write_protect = 0x13;
constexpr int not_ready = 0x15;
constexpr int write_fault = 0x1D;
constexpr int read_fault = 0x1E;
constexpr int general_failure = 0x1F;
constexpr int file_exists = 0x50;
}  // namespace dos_error

namespace dos_attr {
constexpr uint8_t normal = 0x00;
constexpr uint8_t read_only = 0x01;
constexpr uint8_t hidden = 0x02;
constexpr uint8_t system = 0x04;
constexpr uint8_t volume = 0x08;
constexpr uint8_t directory = 0x10;
constexpr uint8_t archive = 0x20;
}  // namespace dos_attr

namespace open_mode {
constexpr uint8_t read = 0, write = 1, read_write = 2;
}  // namespace open_mode

namespace seek_from {
constexpr uint8_t start = 0, current = 1, end = 2;
}  // namespace seek_from

// The find record (disk transfer area) of find first / find next. The search state
// lives here, in the caller's record, not in a table of the file layer.
struct FindRecord {
  // Search state (the DOS record's reserved bytes).
  std::string search_dir;   // host directory being searched
  std::string search_mask;  // the mask as given (name part)
  uint8_t search_attr = 0;
  // Set by the caller before find first: only directories are wanted, so entries the
  // directory read already shows are none are passed over without asking the host more.
  bool only_directories = false;
  uint32_t next_index = 0;  // position in the directory listing
  // Found entry.
  uint8_t attr = 0;
  uint16_t time = 0;  // packed DOS time
  uint16_t date = 0;  // packed DOS date
  uint32_t size = 0;
  uint8_t name[13] = {};  // ASCIIZ 8.3 name (or alias), upper case
};

// Who a directory entry is on the host: the same pair means the same file, whatever
// name, link, alias or drive letter reaches it.
struct FileIdentity {
  uint64_t device = 0, inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

// A printer, serial port or other device opened by name. Opening starts no job; the
// first write does; closing finishes it. A write that fails returns an error code.
// What a printer that lays out pages itself must know of a job: the lines on a sheet
// and the user's own pitch and quality codes.
struct JobLayout {
  uint16_t page_length = 66;
  std::vector<uint8_t> pica, compress, nlq;
};

// How a device that follows its job after handing it over waits between looks: lets up
// to ms pass, and says false when the user wants to stop waiting.
using JobWait = std::function<bool(int ms)>;

class Device {
 public:
  virtual ~Device() = default;
  // Writes all of count bytes or fails; written says how many went out.
  virtual int write(const uint8_t* data, uint32_t count, uint32_t& written) = 0;
  virtual int close() = 0;  // finishes the job; an error when the job was refused
  // The name a printer job shows in the queue; printers take it before the first write.
  virtual void set_title(const std::string& title) { (void)title; }
  // The job's layout, for a device that draws pages; before the first write.
  virtual void set_layout(const JobLayout& layout) { (void)layout; }
  // Why its last open, write or close failed, in one line; empty when it cannot say.
  virtual std::string why_failed() const { return {}; }
  // What the user should know of its last job that went (it is held on a stopped queue),
  // in one line; empty when there is nothing to say.
  virtual std::string job_notice() const { return {}; }
  // A device that renders text itself (a CUPS queue that takes text) is asked to take
  // the text as UTF-8 from now on rather than as code page 437: true when it does.
  virtual bool take_utf8() { return false; }
  // How close waits while it follows the job; without one it sleeps.
  virtual void set_job_wait(const JobWait& wait) { (void)wait; }
};

class Dos {
 public:
  virtual ~Dos() = default;

  // Drives: 0 = A. select_drive gives the number of logical drives.
  virtual int current_drive() = 0;
  virtual int select_drive(int drive, int& logical_drives) = 0;
  // Current directory of a drive (0 default, 1 = A), without drive and leading backslash.
  virtual int current_directory(int drive, std::string& path) = 0;
  virtual int change_directory(const char* path) = 0;
  virtual int make_directory(const char* path) = 0;
  virtual int remove_directory(const char* path) = 0;
  // Free bytes of a drive (0 default, 1 = A); invalid_drive when the drive is unknown.
  virtual int free_space(int drive, uint64_t& bytes) = 0;

  virtual int find_first(const char* mask, uint8_t attr, FindRecord& rec) = 0;
  virtual int find_next(FindRecord& rec) = 0;

  // Handles are small numbers from 5 upward; mode is an open_mode.
  virtual int open(const char* name, uint8_t mode, uint16_t& handle) = 0;
  virtual int create(const char* name, uint8_t attr, uint16_t& handle) = 0;
  virtual int close(uint16_t handle) = 0;
  virtual int read(uint16_t handle, uint8_t* buf, uint32_t count, uint32_t& got) = 0;
  // Fewer bytes written than asked means the disk is full.
  virtual int write(uint16_t handle, const uint8_t* buf, uint32_t count, uint32_t& written) = 0;
  // origin is a seek_from.
  virtual int seek(uint16_t handle, uint8_t origin, int64_t offset, uint64_t& position) = 0;
  virtual int remove(const char* name) = 0;
  virtual int rename(const char* from, const char* to) = 0;
  virtual int get_attributes(const char* name, uint16_t& attr) = 0;
  virtual int set_attributes(const char* name, uint16_t attr) = 0;
  virtual int get_file_time(uint16_t handle, uint16_t& time, uint16_t& date) = 0;
  virtual int set_file_time(uint16_t handle, uint16_t time, uint16_t date) = 0;
  // True when the handle is a character device rather than a disk file.
  virtual bool is_device(uint16_t handle) = 0;
  // True for a file that can be read only once (a pipe streamed as it comes): what
  // reads its start to decide something must decide on the job's own first read.
  virtual bool reads_once(const char* name) {
    (void)name;
    return false;
  }
  // Device::take_utf8 for a device handle; false for every other handle.
  virtual bool take_utf8(uint16_t handle) {
    (void)handle;
    return false;
  }
  // Names the job a printer device's next write starts; nothing for other handles.
  virtual void set_job_title(uint16_t handle, const std::string& title) {
    (void)handle;
    (void)title;
  }
  // Tells a page-drawing device the job's layout; nothing for other handles.
  virtual void set_job_layout(uint16_t handle, const JobLayout& layout) {
    (void)handle;
    (void)layout;
  }
  // Sends on whatever writes are still gathered: the machine calls it whenever the
  // program waits for the user. A failure shows at the handle's next write or close.
  virtual void flush_output() {}
  // How devices closed from now on wait while they follow their job (Device::
  // set_job_wait); an empty one: they sleep.
  virtual void set_job_wait(JobWait wait) { (void)wait; }
  // Why the last device that failed to open, or failed a write or close, did so, in one
  // line for the user ("CUPS queue 'office' is not accepting jobs (maintenance)"); empty
  // when no device failed since the last one opened, or the device cannot say.
  virtual std::string device_error() const { return {}; }
  // What the last device closed had to say of its job (Device::job_notice); empty when
  // nothing, or when a device was opened since.
  virtual std::string device_notice() const { return {}; }

  virtual void version(uint8_t& major, uint8_t& minor) = 0;

  // --- Beyond DOS. The defaults refuse.
  // The host name (UTF-8) of an entry whose DOS name is an alias, so that a screen can
  // show which file it is; empty for an entry whose DOS name is its own name upper-cased.
  virtual int long_name(const char*, std::string& host) {
    host.clear();
    return dos_error::invalid_function;
  }
  // What copying and moving need to lose nothing.
  // The host identity of a name (links followed). Remembers the name as open does, so a
  // destination named by this file's short name means its real name.
  virtual int identity(const char*, FileIdentity&) { return dos_error::invalid_function; }
  // The host identity of an open file: who a copy under way is, before it has a name.
  virtual int handle_identity(uint16_t, FileIdentity&) { return dos_error::invalid_function; }
  // Free bytes of the file system that holds the directory (not of its drive's root).
  virtual int free_space_in(const char*, uint64_t&) { return dos_error::invalid_function; }
  // Creates an empty temporary file in a directory, open for writing, that no listing
  // shows: without a name where the host allows, else hidden under a unique name. It
  // goes when its handle is closed, and when a signal ends the program, unless
  // place_temporary has given it its name.
  virtual int create_temporary(const char*, uint16_t&) { return dos_error::invalid_function; }
  // Closes the temporary file of a handle (its close checked) and gives it a name,
  // replacing an existing file of that name in one step, as rename_over does. On failure
  // the temporary file is gone.
  virtual int place_temporary(uint16_t, const char*) { return dos_error::invalid_function; }
  // Copies up to count bytes from one handle to another, each at its position, with the
  // kernel's help where it can. copied is what reached the destination; full says its
  // disk had no room for the rest. copied < count without full: the source ended. A
  // failed read is read_fault; any other error is the destination's.
  virtual int transfer(uint16_t, uint16_t, uint32_t, uint32_t&, bool&) {
    return dos_error::invalid_function;
  }
  // Gives the file of handle `to` the permission bits of `from` (plus the owner's write
  // bit) and, with keep_time, its modification time to the nanosecond.
  virtual int copy_stamp(uint16_t, uint16_t, bool) { return dos_error::invalid_function; }
  // Renames a file, replacing an existing file of the new name in one step. Like rename,
  // it never copies: another host file system is not_same_device.
  virtual int rename_over(const char*, const char*) { return dos_error::invalid_function; }
};

}  // namespace qv
