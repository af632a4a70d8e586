// Cursor, single cells of video memory and the current window.
#include "console/screen.h"

#include "console/core.h"

namespace qv {

namespace {

// The last byte offset of the 2000 cells; writes beyond it fall off the screen, as they
// would into unused video memory.
constexpr int kCellBytes = kScreenRows * kScreenCols * 2;

void write_cell(Core& p, uint8_t ch, uint8_t attr) {
  // No retrace exists on a host; the snow setting keeps its meaning but costs nothing.
  int at = p.con.video_offset;
  if (at + 1 < kCellBytes) {
    uint8_t* v = p.machine.video();
    v[at] = ch;
    v[at + 1] = attr;
  }
  p.con.video_offset = static_cast<uint16_t>(p.con.video_offset + 2);
}

}  // namespace

void locate(Core& p) {
  p.con.video_offset = static_cast<uint16_t>((p.con.cur_row * 80 + p.con.cur_col) * 2);
}

void set_cursor(Core& p) {
  if (p.con.cur_row < 0) p.con.cur_row = 0;
  // The adapter places the cursor by cell number, so a column past 79 shows on the next row.
  int cell = p.con.cur_row * 80 + p.con.cur_col;
  if (cell < 0) cell = 0;
  if (cell > kScreenRows * kScreenCols - 1) cell = kScreenRows * kScreenCols - 1;
  p.machine.set_cursor_position(cell / 80, cell % 80);
}

void put_char(Core& p, uint8_t ch) { write_cell(p, ch, p.con.cur_attr); }

void put_char_synced(Core& p, uint8_t ch, uint8_t attr) { write_cell(p, ch, attr); }

void put_cell(Core& p, int row, int col, uint8_t ch, uint8_t attr) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  put_char_synced(p, ch, attr);
}

uint8_t* cell_at(Core& p, int row, int col) { return p.machine.video() + cell_offset(row, col); }

uint8_t cell_char(const Core& p, int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return 0;
  return p.machine.video()[(row * 80 + col) * 2];
}

uint8_t cell_attr(const Core& p, int row, int col) {
  if (row < 0 || row >= kScreenRows || col < 0 || col >= kScreenCols) return 0;
  return p.machine.video()[(row * 80 + col) * 2 + 1];
}

void set_window(Core& p, int top, int left, int bottom, int right) {
  p.con.win_top = static_cast<uint8_t>(top);
  p.con.win_left = static_cast<uint8_t>(left);
  p.con.win_bottom = static_cast<uint8_t>(bottom);
  p.con.win_right = static_cast<uint8_t>(right);
}

void hide_cursor(Core& p) { p.machine.set_cursor_shape(0x20, 0x00); }

void show_cursor(Core& p) { p.machine.set_cursor_shape(6, 7); }

void next_foreground(Core& p) {
  uint8_t a = p.con.cur_attr;
  p.con.cur_attr = static_cast<uint8_t>((a & 0xF0) | ((a + 1) & 0x0F));
}

void next_background(Core& p) {
  uint8_t a = p.con.cur_attr;
  p.con.cur_attr = static_cast<uint8_t>(((a + 0x10) & 0xF0) | (a & 0x0F));
}

}  // namespace qv
