// Reading and atomically replacing the configuration file on the host. Both machines
// use these for Machine::load_config and Machine::save_config.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// What a load saw: the file's size, and why it could not be read.
struct ConfigRead {
  int64_t size = -1;  // -1: not a file that opened
  std::string why;
};

// 0 when the file opened (got = bytes read, at most cap); else a DOS error code. READ,
// when given, gets the size and the reason of a failure.
int host_load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got,
                     ConfigRead* read = nullptr);
// Writes beside the file and renames over it; creates the directory when missing.
// Follows a link only when it is the user's own, and replaces no file the user has made
// read-only. 0 on success, else a DOS error code (3 path not found, 5 access denied, ...).
int host_save_config(const std::string& path, const uint8_t* data, size_t count);

// The home directory the user database gives for the user the program runs as, or empty.
std::string host_user_home();

}  // namespace qv
