// Geometry of the list cells on the screen and the walk over them in painting order.
#pragma once

#include <cstdint>

namespace qv {

struct BrowserCore;

constexpr int kFirstListRow = 5;
constexpr int kLastListRow = 23;
constexpr int kFirstCellCol = 1;
constexpr int kLastCellCol = 66;
constexpr int kCellStep = 13;
constexpr int kNameWidth = 12;
constexpr int kStatusRow = 24;

// Column index 0 to 5 of a cell's first column.
inline int cell_index(int col) { return (col - kFirstCellCol) / kCellStep; }
// The first column of the cell that holds screen column col.
int snap_to_cell(int col);
// A cell whose first character is below 21h holds no entry.
bool cell_empty(const BrowserCore& p, int row, int col);
uint8_t cell_marker(const BrowserCore& p, int row, int col);
bool marker_tagged(uint8_t m);
// The cell after row, col in painting order; false past the list area.
bool next_in_column_order(int& row, int& col);
// True when row, col is the last painted cell.
bool is_last_painted(const BrowserCore& p, int row, int col);
// Writes a marker keeping the attribute the cell has.
void set_marker(BrowserCore& p, int row, int col, uint8_t m);

}  // namespace qv
