// The DOS file layer over host directories: its state and the helpers its parts share.
// The members are defined in host_dos.cpp (drives), dos_resolve.cpp (names to host
// paths), dos_directories.cpp, dos_find.cpp (find first / next), dos_handles.cpp
// (handles), dos_entries.cpp (delete, rename, attributes) and dos_copy.cpp (identity,
// temporary files, transfers and replacing renames for copy and move).
#pragma once

#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "host/dos/dos_dir_cache.h"
#include "host/dos/host_dos.h"
#include "host/posix_fs.h"
#include "host/dos/read_ahead.h"
#include "host/dos/write_behind.h"

namespace qv {

// The DOS attribute byte of a host entry: directory, read-only, hidden for dot names,
// system for FIFOs, sockets and device nodes.
uint8_t dos_entry_attributes(std::string_view host_name, const posix::EntryInfo& info);

class HostDos : public Dos {
 public:
  explicit HostDos(const HostDosConfig& config);
  ~HostDos() override;

  int current_drive() override { return current_; }
  int select_drive(int drive, int& logical_drives) override;
  int current_directory(int drive, std::string& path) override;
  int change_directory(const char* path) override;
  int make_directory(const char* path) override;
  int remove_directory(const char* path) override;
  int free_space(int drive, uint64_t& bytes) override;

  int find_first(const char* mask, uint8_t attr, FindRecord& rec) override;
  int find_next(FindRecord& rec) override;

  int open(const char* name, uint8_t mode, uint16_t& handle) override;
  int create(const char* name, uint8_t attr, uint16_t& handle) override;
  int close(uint16_t handle) override;
  int read(uint16_t handle, uint8_t* buf, uint32_t count, uint32_t& got) override;
  int write(uint16_t handle, const uint8_t* buf, uint32_t count, uint32_t& written) override;
  int seek(uint16_t handle, uint8_t origin, int64_t offset, uint64_t& position) override;
  int remove(const char* name) override;
  int rename(const char* from, const char* to) override;
  int get_attributes(const char* name, uint16_t& attr) override;
  int set_attributes(const char* name, uint16_t attr) override;
  int get_file_time(uint16_t handle, uint16_t& time, uint16_t& date) override;
  int set_file_time(uint16_t handle, uint16_t time, uint16_t date) override;
  bool is_device(uint16_t handle) override;
  std::string device_error() const override { return device_error_; }
  std::string device_notice() const override { return device_notice_; }
  void set_job_title(uint16_t handle, const std::string& title) override;
  void set_job_layout(uint16_t handle, const JobLayout& layout) override;
  bool take_utf8(uint16_t handle) override;
  void flush_output() override;
  void set_job_wait(JobWait wait) override { job_wait_ = std::move(wait); }
  void version(uint8_t& major, uint8_t& minor) override;
  int long_name(const char* name, std::string& host) override;
  int identity(const char* name, FileIdentity& id) override;
  int handle_identity(uint16_t handle, FileIdentity& id) override;
  int free_space_in(const char* dir, uint64_t& bytes) override;
  int create_temporary(const char* dir, uint16_t& handle) override;
  int place_temporary(uint16_t handle, const char* name) override;
  int transfer(uint16_t from, uint16_t to, uint32_t count, uint32_t& copied, bool& full) override;
  int copy_stamp(uint16_t from, uint16_t to, bool keep_time) override;
  int rename_over(const char* from, const char* to) override;

 private:
  static constexpr int kDriveCount = 26;
  static constexpr int kFirstHandle = 5;
  // Handles 5 to 18, so closing every handle from 4 to 18 closes them all.
  static constexpr int kHandleCount = 14;
  static constexpr size_t kMaxDirectory = 63;  // DOS keeps 64 bytes with the zero

  struct Drive {
    std::string root;              // host directory; empty when the letter is unmapped
    std::vector<std::string> cwd;  // host names below the root
  };
  struct Handle {
    bool open = false;
    int fd = -1;
    std::unique_ptr<Device> device;
    uint8_t mode = 0;
    bool time_set = false;  // a set time is applied again at close, after the writes
    time_t set_time = 0;
    ReadAhead ahead;     // a file opened for reading only
    WriteBehind behind;  // a device, or a file opened for writing
    // A temporary file (create_temporary): its host directory, and its path while it
    // has a name (kept for removal at a fatal signal in slot unfinished).
    bool temporary = false;
    std::string temp_dir, temp_path;
    int unfinished = -1;
  };
  // A resolved name: the host names below the drive's root.
  struct Target {
    int drive = 0;
    std::vector<std::string> parts;
    bool exists = false;        // the last part was found (or the name is a directory)
    bool dir_ref = false;       // the name ended in ".", ".." or the root itself
    std::string dos_leaf;       // the DOS name of the last part, when found
    std::string typed_leaf;     // the last part as typed
    bool leaf_is_host = false;  // the last part is a host name already (see RecentAlias)
  };
  // The last file opened or renamed, with its DOS name and its host name. Copying or
  // moving it names the destination by that DOS name; in another directory the DOS name
  // then means exactly the file's real name (never a sibling that differs only in case),
  // so copies keep their names and replace only their namesakes. Forgotten at every new
  // search and change of directory or drive, so that browsing never meets it.
  struct RecentAlias {
    std::string dir, dos, host;
  };

  // Drive number of a name's drive, or a DOS error (negative).
  int drive_of(int letter_drive, int& drive) const;
  int resolve(const char* name, Target& t);
  // The listing entry a typed component means, or -1.
  static int lookup(const DirListing& listing, const std::string& part);
  void remember_alias(const Target& t);
  std::string host_path(int drive, const std::vector<std::string>& parts, size_t n) const;
  std::string host_path(const Target& t) const {
    return host_path(t.drive, t.parts, t.parts.size());
  }
  std::string parent_path(const Target& t) const {
    return host_path(t.drive, t.parts, t.parts.empty() ? 0 : t.parts.size() - 1);
  }
  // The DOS form of a directory: its components' DOS names joined by backslashes.
  std::string dos_form(int drive, const std::vector<std::string>& parts);
  // True when some drive's current directory is the target or lies below it.
  bool holds_current_directory(const Target& t) const;
  // The last part of a new name: as typed, in host form; an error for a bad name.
  int new_leaf(Target& t);
  // The two ends of a rename on one drive: neither a device nor blank, the source an
  // existing entry (not the "." or ".." of a directory), the destination on the same
  // drive and no directory reference. remember keeps the source's DOS name for the
  // destination (remember_alias) when it is not its host name.
  int resolve_rename(const char* from, const char* to, Target& src, Target& dst, bool remember);
  void climb_to_listable(Drive& d);
  void start_in(const std::string& dir);
  Handle* handle_at(uint16_t handle);
  // Where a handle's gathered writes go: its device, or its file.
  static WriteBehind::Sink sink_of(Handle& h);
  // Sends a handle's gathered writes before its position, its time or its file is
  // used another way; the error when they could not all go out.
  static int settle(Handle& h) { return h.behind.flush(sink_of(h)); }
  int take_handle(uint16_t& handle);
  int open_named_device(const std::string& canonical, Handle& slot);
  // Keeps the device's reason when err says it failed; returns err.
  int note_device_failure(const Handle& h, int err);
  // Writes out and closes a handle's file or device, and frees the handle; a temporary
  // file that was not given its name goes. The first error.
  int close_handle(Handle& h);
  // The target a temporary file or a renamed file may take: an error for a directory, a
  // read-only file or a bad new name.
  int replaceable(Target& dst);
  // The host directory a DOS directory name means; path_not_found when it is none.
  int resolve_directory(const char* dir, std::string& host);

  std::array<Drive, kDriveCount> drives_;
  int current_ = 2;
  DeviceMap devices_;
  std::string device_error_;   // see device_error
  std::string device_notice_;  // see device_notice
  JobWait job_wait_;           // see set_job_wait
  DirCache cache_;
  std::array<Handle, kHandleCount> handles_;
  RecentAlias recent_;
};

}  // namespace qv
