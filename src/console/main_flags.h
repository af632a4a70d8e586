// Flags and values the main loop reads and writes; none is stored in the configuration.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct MainFlags {
  uint8_t menu_position = 0;
  bool rescan_request = false;
  bool refresh_request = false;
  uint8_t start_drive = 2;
  std::string start_directory;  // backslash + DOS current-directory text
  int logical_drives = 26;
  uint8_t dos_major = 6, dos_minor = 22;
  std::string config_path;        // host path of the configuration file
};

}  // namespace qv
