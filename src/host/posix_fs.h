// Every host file system call of the DOS file layer, each answering with a DOS error
// code (0 = success), so the layer above works in DOS terms only.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace qv::posix {

// errno as a DOS error; missing means file_not_found, or path_not_found for a path.
// Errors the table has no code for give `otherwise`.
int dos_error(int err, bool path, int otherwise);
inline int dos_error(int err, bool path) { return dos_error(err, path, 0x1F); }

struct EntryInfo {
  bool is_dir = false;
  bool is_regular = false;  // a regular file (or a link to one)
  bool special = false;     // FIFO, socket, device node
  bool writable = false;    // the user may write it
  uint64_t size = 0;
  time_t mtime = 0;
};
// Follows links; a dangling link shows as an empty regular file.
int stat_entry(const std::string& path, EntryInfo& info);

// What changes when a directory's entries change.
struct DirStamp {
  uint64_t dev = 0, ino = 0;
  int64_t mtime_ns = 0, ctime_ns = 0;
  bool operator==(const DirStamp&) const = default;
};
int dir_stamp(const std::string& dir, DirStamp& stamp);
// What reading a directory says an entry is, without a stat of its own; unknown for a
// link (it may lead to a directory) and where the file system does not say.
enum class EntryKind : uint8_t { unknown, directory, other };
// The entries of a directory, without "." and "..", each given to take with its kind.
int list_entries(const std::string& dir, const std::function<void(const char*, EntryKind)>& take);
bool exists(const std::string& path);   // lstat succeeds
bool can_list(const std::string& dir);  // readable and searchable

// Files. Opening never blocks: only regular files are opened, a directory or special
// entry is access denied. mode 0 read, 1 write, 2 both; reads of a file opened with mode
// 0 never block either.
int open_file(const std::string& path, int mode, int& fd);
// Creates or truncates a regular file for reading and writing.
int create_file(const std::string& path, bool read_only, int& fd);
// Reads up to count bytes; got < count only at the end of the file, or where a file read
// without blocking has no data now (which is its end as well).
int read_fd(int fd, uint8_t* buf, uint32_t count, uint32_t& got);
// A full disk is a short write with no error.
int write_fd(int fd, const uint8_t* buf, uint32_t count, uint32_t& written);
int seek_fd(int fd, int origin, int64_t offset, uint64_t& position);
int close_fd(int fd);
int file_mtime(int fd, time_t& t);
int set_file_mtime(int fd, time_t t);

// Entries.
int remove_file(const std::string& path);
// rename(2) that never replaces; another file system is not_same_device (nothing copied).
int rename_entry(const std::string& from, const std::string& to);
int make_dir(const std::string& path);
int remove_dir(const std::string& path);  // only when empty; a link to one as a link
// Sets or clears every write permission bit.
int set_read_only(const std::string& path, bool read_only);
int free_bytes(const std::string& dir, uint64_t& bytes);

// Process facts.
int64_t clock_ns();  // the wall clock that file times come from
std::string working_directory();
// Why the directory the program starts in cannot be listed where it can tell (its path is
// too long for this system, or the working directory is unknown); empty otherwise.
std::string start_directory_problem(const std::string& dir);
// The absolute, link-free form of a path; the path itself when it cannot be resolved.
std::string real_path(const std::string& path);

}  // namespace qv::posix
