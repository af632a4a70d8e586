// The host calls behind copying and moving: identity, temporary files, kernel copies,
// permission bits and exact times, and the rename that replaces in one step. Each
// answers with a DOS error code, as posix_fs.h does.
#pragma once

#include <cstdint>
#include <string>

namespace qv::posix {

// Device and inode of a path, links followed.
int identity_of(const std::string& path, uint64_t& device, uint64_t& inode);
int identity_of_fd(int fd, uint64_t& device, uint64_t& inode);
// Creates a new empty file in dir, mode 0600: without a name where the file system
// allows (path is then empty), else under a unique hidden name (path is its path).
int create_temp_in(const std::string& dir, std::string& path, int& fd);
// Gives the unnamed file of fd a unique hidden name in dir; path gets its path.
int name_temp(int fd, const std::string& dir, std::string& path);
// Up to count bytes from in to out at their offsets (see Dos::transfer).
int copy_range(int in, int out, uint32_t count, uint32_t& copied, bool& full);
// out gets in's permission bits plus the owner's write bit, and its times when asked.
int copy_mode_and_time(int in, int out, bool keep_time);
// rename(2) over an existing file; a directory in the way is access denied.
int replace_entry(const std::string& from, const std::string& to);

}  // namespace qv::posix
