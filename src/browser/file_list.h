// The browser's list of the current directory: 12-byte DOS names, directories first, and
// the state of the list on the screen (paging, the last painted cell, the cursor cell).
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
};

// Display and paging state of the list (paint counter, page start).
constexpr int kListCells = 114;  // 19 rows by 6 columns

struct BrowserState {
  uint16_t paint_counter = 0;  // entries painted so far, from the start of the list
  uint16_t page_start = 0;     // entry index of the first cell of the page shown
  const char* sort_label = "Alpha sort on";
  bool sorting_directories = false;  // the directory group is being sorted
  bool first_page_shown = false;
  bool list_nonempty = false;
  int last_row = -1, last_col = -1;  // the last painted cell; -1 when none
  uint8_t cursor_name[13] = {};      // the entry under the cursor, read back (ASCIIZ)
  bool cursor_tagged = false;        // the cursor bar was painted on a tagged cell
  bool skip_repaint = false;         // the next turn leaves the cursor bar alone
  bool from_right_click = false;     // the tag toggle came from the right button
  bool click_on_cursor = false;      // the last selected cell was the cursor cell
  // The free-space field's figure as last read, drawn again wherever row 1 is cleared.
  bool free_known = false;
  uint64_t free_shown = 0;
  bool info_line_on = false;  // Alt-I: the information line on row 1 follows the cursor
  // Where the pointer stood in the browser, given back at each turn.
  uint16_t pointer_x = 13 * 8, pointer_y = 5 * 8;
  uint8_t copies_table[kListCells] = {};  // each cell's copies (1 unless set with #)
};

}  // namespace qv
