// The browser's list of the current directory: 12-byte DOS names, directories first.
#pragma once

#include <cstdint>

namespace qv {

constexpr int kMaxEntries = 853;
constexpr int kEntrySize = 12;
constexpr int kPageEntries = 114;

struct FileList {
  uint8_t entries[kMaxEntries][kEntrySize] = {};
  uint16_t entry_count = 0;
  uint16_t group_count = 0;
  uint16_t write_position = 0;  // an entry index
  uint16_t directories_end = 0;
  bool scan_failed = false;
  uint8_t last_find_result = 0;
};

// Display and paging state of the list (more pages flag, paint counter, page start).
struct BrowserState {
  bool more_pages = false;
  uint16_t paint_counter = 0;
  uint16_t page_start = 0;  // entry index of the first cell of the page shown
  const char* sort_label = "Alpha sort on";
};

}  // namespace qv
