// List cells: geometry, markers, and painting a cell as the cursor bar or in its state colour.
#include "browser/list_cells.h"

#include "browser/browser.h"
#include "browser/browser_core.h"
#include "console/keeper.h"
#include "console/screen.h"

namespace qv {

namespace {

// The colour a cell shows when the cursor is not on it; keep says "cur_attr".
uint8_t state_colour(const BrowserCore& p, uint8_t m, uint8_t keep) {
  const SettingsRecord& s = p.settings;
  switch (m) {
    case marker::plain:
      return s.normal_attr;
    case marker::today:
      return s.today_attr;
    case marker::directory:
      return s.highlite_attr;
    case marker::tagged:
    case marker::tagged_today:
      return s.mark_attr;
    case marker::deleted:
      return kDeletedAttr;
    default:
      return keep;
  }
}

// Changes attributes only, over the twelve name columns and the marker behind them; the characters
// stay, so the marker can still be read back from the screen.
void paint_13(BrowserCore& p, uint8_t attr) {
  int row = p.con.cur_row, col = p.con.cur_col;
  if (row < 0 || row >= kStatusRow || col < 0) return;  // the status line is never painted
  for (int i = 0; i <= kNameWidth && col + i < kScreenCols; ++i) cell_at(p, row, col + i)[1] = attr;
}

void note_tagged(BrowserCore& p) {
  p.browser.cursor_tagged = marker_tagged(cell_marker(p, p.con.cur_row, p.con.cur_col));
}

}  // namespace

// The marker column belongs to the cell on its left: column 13 gives 1, column 14 gives 14.
int snap_to_cell(int col) {
  if (col < 14) return 1;
  if (col < 27) return 14;
  if (col < 40) return 27;
  if (col < 53) return 40;
  if (col < 66) return 53;
  return 66;
}

bool cell_empty(const BrowserCore& p, int row, int col) { return cell_char(p, row, col) < 0x21; }

uint8_t cell_marker(const BrowserCore& p, int row, int col) {
  return cell_char(p, row, col + kNameWidth);
}

bool marker_tagged(uint8_t m) { return m == marker::tagged || m == marker::tagged_today; }

bool next_in_column_order(int& row, int& col) {
  if (row < kLastListRow) {
    ++row;
    return true;
  }
  // From column 53 the step reaches 66 and goes on; from 66 it would reach 79, so row and col stay
  // as they were.
  if (col + kCellStep > kLastCellCol) return false;
  row = kFirstListRow;
  col += kCellStep;
  return true;
}

bool is_last_painted(const BrowserCore& p, int row, int col) {
  return row == p.browser.last_row && col == p.browser.last_col;
}

void set_marker(BrowserCore& p, int row, int col, uint8_t m) {
  if (row < 0 || row >= kScreenRows || col + kNameWidth >= kScreenCols) return;
  cell_at(p, row, col + kNameWidth)[0] = m;
}

// Slots run along the rows, unlike the painting order: row 5, column 14 is slot 1, and row 23,
// column 66 is 18 * 6 + 5 = 113, the last of copies_table.
int copies_slot(int row, int col) { return (row - kFirstListRow) * 6 + cell_index(col); }

void paint_cursor_bar(BrowserCore& p) {
  paint_13(p, p.settings.cursor_attr);
  note_tagged(p);
}

// The marker on the screen decides the colour; an unknown one takes cur_attr. cursor_tagged is
// updated here too, not only by the cursor bar.
void paint_cell_state(BrowserCore& p) {
  uint8_t m = cell_marker(p, p.con.cur_row, p.con.cur_col);
  paint_13(p, state_colour(p, m, p.con.cur_attr));
  note_tagged(p);
}

void paint_cell_at_cursor(BrowserCore& p) {
  if (p.con.cur_attr == p.settings.cursor_attr) {
    paint_cursor_bar(p);
  } else {
    paint_cell_state(p);
  }
}

bool next_cell(BrowserCore& p) {
  int col = p.con.cur_col + kCellStep;
  int row = p.con.cur_row;
  // From column 66 the step gives 79, which wraps to column 1 of the next row.
  if (col > 74) {
    col = kFirstCellCol;
    ++row;
  }
  // Row 24 still passes although it is the status line, so callers check the row themselves.
  if (row > kStatusRow) return false;
  p.con.cur_row = row;
  p.con.cur_col = col;
  return true;
}

// The first pass resets the colours but leaves the markers, from which the second recolours each
// cell. Afterwards cursor_tagged describes the last cell walked, until the cursor bar is painted
// again.
void recolour_list(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  for (int r = kFirstListRow; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenCols; ++c) cell_at(p, r, c)[1] = p.settings.normal_attr;
  p.con.cur_attr = p.settings.normal_attr;
  p.con.cur_row = kFirstListRow;
  p.con.cur_col = kFirstCellCol;
  while (p.con.cur_row < kStatusRow) {
    paint_cell_state(p);
    if (!next_cell(p)) break;
  }
  kept.restore();
}

}  // namespace qv
