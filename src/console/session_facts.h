// What start-up found about the machine and where the program was started, for the exit,
// the scan, the drive list and the info screen.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct SessionFacts {
  uint8_t start_drive = 2;
  std::string start_directory;  // backslash + DOS current-directory text
  int logical_drives = 26;      // as DOS last reported them
  uint8_t dos_major = 6, dos_minor = 22;
  std::string config_path;  // host path of the configuration file
};

}  // namespace qv
