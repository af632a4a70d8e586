// Flags and values the main loop reads and writes; none is stored in the configuration.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

constexpr int kListCells = 114;  // 19 rows by 6 columns

struct MainFlags {
  uint8_t menu_position = 0;
  uint8_t menu_attr = 0x1F;  // copy of mark_attr taken at each restart
  bool rescan_request = false;
  bool refresh_request = false;
  uint16_t pointer_save_x = 13 * 8, pointer_save_y = 5 * 8;
  uint16_t entry_attribute = 0;  // DOS attributes of the entry under the cursor, as last read
  uint8_t info_line_on = 0;      // Alt-I: the information line follows the cursor
  uint8_t copies_table[kListCells] = {};
  uint8_t start_drive = 2;
  std::string start_directory;  // backslash + DOS current-directory text
  int logical_drives = 26;
  uint8_t dos_major = 6, dos_minor = 22;
  std::string config_path;        // host path of the configuration file
};

}  // namespace qv
