// The main loop's own requests and what start-up found; none is stored in the configuration.
// A screen's answer never goes through here: it returns it (see frame/dispatch.h).
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct MainFlags {
  // The menu bar's field whose pull-down is open or was left last; a pull-down left
  // sideways names its neighbour here, and the chain of pull-downs follows it.
  uint8_t menu_position = 0;
  // Asked of the main loop by the browser (a failed scan, Ctrl-X, the keys whose screens
  // changed the directory): read the directory again; or (Ctrl-R, Alt-C) draw it all again.
  bool rescan_request = false;
  bool refresh_request = false;
  // What start-up found, for the exit, the scan, the drive list and the info screen.
  uint8_t start_drive = 2;
  std::string start_directory;  // backslash + DOS current-directory text
  int logical_drives = 26;
  uint8_t dos_major = 6, dos_minor = 22;
  std::string config_path;  // host path of the configuration file
};

}  // namespace qv
