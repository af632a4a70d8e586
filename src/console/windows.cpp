// The window save stack and the double-line frame.
//
// The save area holds records one after another: a 6-byte header (left, top, right,
// bottom, then the link word, the offset just past the record's cells) and the saved
// cells row by row. The stack ends at the first header whose link is 0; everything after
// it is zero.
#include "console/core.h"
#include "console/input.h"
#include "console/screen.h"
#include "console/window.h"

namespace qv {

namespace {

constexpr int kHeaderSize = 6;

uint16_t link_at(const uint8_t* area, int pos) {
  return static_cast<uint16_t>(area[pos + 4] | area[pos + 5] << 8);
}

// Offset of the free header that ends the stack; prev gets the most recent record (-1
// when the stack is empty).
int free_header(const uint8_t* area, int& prev) {
  prev = -1;
  int pos = 0;
  while (pos + kHeaderSize <= kWindowSaveArea && link_at(area, pos) != 0) {
    prev = pos;
    pos = link_at(area, pos);
  }
  return pos;
}

bool window_on_screen(const ConsoleState& c) {
  return c.win_left <= c.win_right && c.win_top <= c.win_bottom && c.win_right < kScreenCols &&
         c.win_bottom < kScreenRows;
}

}  // namespace

bool open_window(Core& p) {
  ConsoleState& c = p.con;
  mouse_hide(p);
  int width = c.win_right - c.win_left + 1;
  int height = c.win_bottom - c.win_top + 1;
  int size = width * height * 2;
  int prev = -1;
  int pos = free_header(c.window_save, prev);
  // Room for this record and the free header behind it.
  if (!window_on_screen(c) || pos + 2 * kHeaderSize + size >= kWindowSaveArea) {
    mouse_show(p);
    return false;
  }
  uint8_t* rec = c.window_save + pos;
  uint8_t* out = rec + kHeaderSize;
  const uint8_t* video = p.machine.video();
  for (int row = c.win_top; row <= c.win_bottom; ++row) {
    for (int col = c.win_left; col <= c.win_right; ++col) {
      *out++ = video[(row * 80 + col) * 2];
      *out++ = video[(row * 80 + col) * 2 + 1];
    }
  }
  int link = pos + kHeaderSize + size;
  rec[0] = c.win_left;
  rec[1] = c.win_top;
  rec[2] = c.win_right;
  rec[3] = c.win_bottom;
  rec[4] = static_cast<uint8_t>(link & 0xFF);
  rec[5] = static_cast<uint8_t>(link >> 8);
  clear_window(p);  // hides and shows the pointer around the blanking itself
  c.cur_row = c.win_bottom;
  c.cur_col = c.win_left;
  mouse_show(p);
  return true;
}

bool close_window(Core& p) {
  ConsoleState& c = p.con;
  mouse_hide(p);
  int prev = -1;
  int end = free_header(c.window_save, prev);
  if (prev < 0) {
    mouse_show(p);
    return false;
  }
  uint8_t* rec = c.window_save + prev;
  set_window(p, rec[1], rec[0], rec[3], rec[2]);
  const uint8_t* in = rec + kHeaderSize;
  for (int row = c.win_top; row <= c.win_bottom; ++row) {
    c.cur_row = row;
    c.cur_col = c.win_left;
    locate(p);
    for (int col = c.win_left; col <= c.win_right; ++col, in += 2) put_char_synced(p, in[0], in[1]);
  }
  // The record becomes the free header; the byte after the old free header is cleared too.
  for (int i = prev; i < end + kHeaderSize + 1 && i < kWindowSaveArea; ++i) c.window_save[i] = 0;
  c.cur_row = c.win_bottom;
  c.cur_col = c.win_left;
  mouse_show(p);
  return true;
}

void draw_frame(Core& p) {
  ConsoleState& c = p.con;
  auto at = [&](int row, int col, uint8_t ch) {
    c.cur_row = row;
    c.cur_col = col;
    locate(p);
    put_char(p, ch);
  };
  int row0 = c.cur_row, col0 = c.cur_col;
  mouse_hide(p);
  for (int row = c.win_top + 1; row < c.win_bottom; ++row) {
    at(row, c.win_left, 0xBA);
    at(row, c.win_right, 0xBA);
  }
  for (int col = c.win_left + 1; col < c.win_right; ++col) {
    at(c.win_top, col, 0xCD);
    at(c.win_bottom, col, 0xCD);
  }
  at(c.win_top, c.win_left, 0xC9);
  at(c.win_bottom, c.win_right, 0xBC);
  at(c.win_top, c.win_right, 0xBB);
  at(c.win_bottom, c.win_left, 0xC8);
  // Drawing the frame leaves the text cursor where the caller had it.
  c.cur_row = row0;
  c.cur_col = col0;
  locate(p);
  mouse_show(p);
}

}  // namespace qv
