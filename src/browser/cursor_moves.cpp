// Cursor moves over the painted list. Cells fill column by column, so Up and Down walk the
// columns while Left and Right walk the rows, skipping the empty cells at the list's end.
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/list_cells.h"

namespace qv {

namespace {

int& row_of(BrowserCore& p) { return p.con.cur_row; }
int& col_of(BrowserCore& p) { return p.con.cur_col; }

void leave_cell(BrowserCore& p) { paint_cell_state(p); }

// One step left along the rows; from column 1 to column 66 of the row above.
void step_left(BrowserCore& p) {
  col_of(p) -= kCellStep;
  if (col_of(p) < kFirstCellCol) {
    col_of(p) = kLastCellCol;
    --row_of(p);
  }
}

// Left from the current cell until a cell in column 1 or one that holds an entry.
void settle_left(BrowserCore& p) {
  while (col_of(p) != kFirstCellCol && cell_empty(p, row_of(p), col_of(p))) step_left(p);
}

void move_down(BrowserCore& p);

void move_right(BrowserCore& p) {
  if (!next_cell(p) || row_of(p) > kLastListRow) {
    row_of(p) = kLastListRow;
    col_of(p) = kLastCellCol;
    return;
  }
  if (!cell_empty(p, row_of(p), col_of(p))) return;
  // The row ends here: go on with the first cell of the next row.
  col_of(p) = kFirstCellCol;
  move_down(p);
}

void move_down(BrowserCore& p) {
  int row = row_of(p), col = col_of(p);
  if (row < kLastListRow) {
    if (!cell_empty(p, row + 1, col)) ++row_of(p);
    return;
  }
  // From the foot of a column to the top of the next one, when it holds an entry; on the
  // last entry the cursor stays.
  if (col == kLastCellCol || cell_empty(p, kFirstListRow, col + kCellStep)) return;
  row_of(p) = kFirstListRow;
  col_of(p) = col + kCellStep;
}

}  // namespace

void cursor_up(BrowserCore& p) {
  leave_cell(p);
  if (row_of(p) > kFirstListRow) {
    --row_of(p);
  } else if (col_of(p) != kFirstCellCol) {
    row_of(p) = kLastListRow;
    col_of(p) -= kCellStep;
    settle_left(p);
  }
  paint_cursor_bar(p);
}

void cursor_down(BrowserCore& p) {
  leave_cell(p);
  move_down(p);
  paint_cursor_bar(p);
}

void cursor_left(BrowserCore& p) {
  leave_cell(p);
  if (!(row_of(p) == kFirstListRow && col_of(p) == kFirstCellCol)) {
    step_left(p);
    settle_left(p);
  }
  paint_cursor_bar(p);
}

void cursor_right(BrowserCore& p) {
  leave_cell(p);
  move_right(p);
  paint_cursor_bar(p);
}

}  // namespace qv
