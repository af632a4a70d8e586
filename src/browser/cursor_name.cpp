// Reading entries back from the screen: the name under the cursor and the tagged cells.
#include <cstring>

#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/list_cells.h"
#include "console/screen.h"

namespace qv {

namespace {

// Turns blanks into 00h, so a name shorter than twelve characters ends at its first blank. The
// thirteenth byte is always 00h, so the buffer needs 13 bytes.
void read_name_at(const BrowserCore& p, int row, int col, uint8_t* name) {
  for (int i = 0; i < kNameWidth; ++i) {
    uint8_t ch = cell_char(p, row, col + i);
    name[i] = ch == ' ' ? 0 : ch;
  }
  name[kNameWidth] = 0;
}

}  // namespace

// Refreshes cursor_name even when name is null. Passing cursor_name itself skips the copy, since
// memcpy must not get overlapping buffers.
void read_cursor_name(BrowserCore& p, uint8_t* name) {
  read_name_at(p, p.con.cur_row, p.con.cur_col, p.browser.cursor_name);
  if (name && name != p.browser.cursor_name)
    std::memcpy(name, p.browser.cursor_name, sizeof p.browser.cursor_name);
}

// A negative row starts at the first cell; otherwise the search resumes after row, col, so a
// caller can pass each result back in. On false both keep their values.
bool next_tagged_entry(BrowserCore& p, int& row, int& col, uint8_t* name) {
  int r = kFirstListRow, c = kFirstCellCol;
  if (row >= 0) {
    r = row;
    c = col;
    if (is_last_painted(p, r, c) || !next_in_column_order(r, c)) return false;
  }
  for (;;) {
    if (cell_empty(p, r, c)) return false;
    if (marker_tagged(cell_marker(p, r, c))) {
      row = r;
      col = c;
      read_name_at(p, r, c, p.browser.cursor_name);
      if (name && name != p.browser.cursor_name)
        std::memcpy(name, p.browser.cursor_name, sizeof p.browser.cursor_name);
      return true;
    }
    if (is_last_painted(p, r, c) || !next_in_column_order(r, c)) return false;
  }
}

}  // namespace qv
