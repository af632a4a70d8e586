// Tagging: the marker of a cell says whether it is tagged; nothing else remembers it.
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/list_cells.h"
#include "console/keeper.h"

namespace qv {

namespace {

// Tagging and untagging are exact inverses within two pairs, so a cell marked as today's gets that
// marker back when its tag is removed.
uint8_t toggled(uint8_t m) {
  switch (m) {
    case marker::plain:
      return marker::tagged;
    case marker::today:
      return marker::tagged_today;
    case marker::tagged:
      return marker::plain;
    case marker::tagged_today:
      return marker::today;
    default:
      return m;  // directories and deleted entries cannot be tagged
  }
}

}  // namespace

// Works on the cell under the cursor and returns its new state; false also stands for a row
// outside the list, an empty cell or one that cannot be tagged. Repainting is left to the caller.
bool toggle_tag(BrowserCore& p) {
  int row = p.con.cur_row, col = p.con.cur_col;
  if (row < kFirstListRow || row > kLastListRow || cell_empty(p, row, col)) return false;
  // Either direction sets the count back to one, so a cell tagged again does not inherit its
  // earlier number of copies.
  p.browser.copies_table[copies_slot(row, col)] = 1;
  uint8_t m = toggled(cell_marker(p, row, col));
  set_marker(p, row, col, m);
  return marker_tagged(m);
}

void toggle_all_tags(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.con.cur_attr = p.settings.normal_attr;
  int r = kFirstListRow, c = kFirstCellCol;
  for (int i = 0; i < kPageEntries; ++i) {
    if (cell_empty(p, r, c)) break;
    p.con.cur_row = r;
    p.con.cur_col = c;
    toggle_tag(p);
    paint_cell_state(p);
    // The last painted cell is tested first, so the step to the next cell is not taken past it.
    if (is_last_painted(p, r, c) || !next_in_column_order(r, c)) break;
  }
  kept.restore();
  paint_cursor_bar(p);
}

// Only ever removes a tag: a cell without one is left alone, where toggle_tag would set it.
void untag_entry(BrowserCore& p, int row, int col) {
  if (row < kFirstListRow || row > kLastListRow) return;
  uint8_t m = cell_marker(p, row, col);
  if (!marker_tagged(m)) return;
  set_marker(p, row, col, toggled(m));
  int cur_row = p.con.cur_row, cur_col = p.con.cur_col;
  bool tagged_flag = p.browser.cursor_tagged;
  p.con.cur_row = row;
  p.con.cur_col = col;
  paint_cell_state(p);
  p.con.cur_row = cur_row;
  p.con.cur_col = cur_col;
  p.browser.cursor_tagged = tagged_flag;
}

}  // namespace qv
