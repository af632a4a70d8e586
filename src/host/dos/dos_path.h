// Splitting DOS path names: drive letter, root, components.
#pragma once

#include <string>
#include <vector>

namespace qv {

struct DosPath {
  int drive = -1;                  // 0 = A; -1 when no drive letter is given
  bool bad_drive = false;          // "1:" and the like
  bool absolute = false;           // starts at the drive's root
  std::vector<std::string> parts;  // components, "." and ".." kept, empty ones dropped
};

// Backslashes and slashes both separate.
DosPath parse_dos_path(const char* name);
// A name the program may give a new file or directory: not empty, no wildcards,
// control bytes or characters DOS reserves.
bool is_valid_new_name(const std::string& name);
// A typed new name as it goes to the host: trailing dots and blanks dropped, as DOS does.
std::string trim_new_name(const std::string& name);
// A typed name in code page 437 as a host name: bytes from 80h up become UTF-8.
std::string cp437_name_to_host(const std::string& name);
// True for a missing name or one of blanks only: DOS finds nothing by it.
bool is_blank_name(const char* name);

}  // namespace qv
