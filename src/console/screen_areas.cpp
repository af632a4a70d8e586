// Clearing, scrolling and recolouring rectangles and cells of the screen.
#include <algorithm>

#include "console/core.h"
#include "console/input.h"
#include "console/screen.h"

namespace qv {

namespace {

struct Rect {
  int top, left, bottom, right;
};

uint8_t* cell(Core& p, int row, int col) { return p.machine.video() + (row * 80 + col) * 2; }

Rect clip(Rect r) {
  r.top = std::max(r.top, 0);
  r.left = std::max(r.left, 0);
  r.bottom = std::min(r.bottom, kScreenRows - 1);
  r.right = std::min(r.right, kScreenCols - 1);
  return r;
}

char32_t& cell_extra(Core& p, int row, int col) { return p.machine.cell_chars()[cell_index(row, col)]; }

void blank_row(Core& p, int row, int left, int right, uint8_t attr) {
  for (int c = left; c <= right; ++c) {
    cell(p, row, c)[0] = ' ';
    cell(p, row, c)[1] = attr;
  }
}

// A character beyond code page 437 moves with its cell. (A blanked cell keeps its entry:
// a window cleared over the viewer gives the characters back when it closes.)
void copy_row(Core& p, int to, int from, int left, int right) {
  for (int c = left; c <= right; ++c) {
    cell(p, to, c)[0] = cell(p, from, c)[0];
    cell(p, to, c)[1] = cell(p, from, c)[1];
    cell_extra(p, to, c) = cell_extra(p, from, c);
  }
}

// The adapter's scroll service: lines 0 blanks the rectangle; otherwise one line moves
// up (or down) and the freed line is blank in attr.
void scroll(Core& p, Rect r, int lines, bool up, uint8_t attr) {
  r = clip(r);
  if (r.top > r.bottom || r.left > r.right) return;
  if (lines == 0) {
    for (int row = r.top; row <= r.bottom; ++row) blank_row(p, row, r.left, r.right, attr);
    return;
  }
  if (up) {
    for (int row = r.top; row < r.bottom; ++row) copy_row(p, row, row + 1, r.left, r.right);
    blank_row(p, r.bottom, r.left, r.right, attr);
  } else {
    for (int row = r.bottom; row > r.top; --row) copy_row(p, row, row - 1, r.left, r.right);
    blank_row(p, r.top, r.left, r.right, attr);
  }
}

Rect window_rect(const Core& p) {
  return {p.con.win_top, p.con.win_left, p.con.win_bottom, p.con.win_right};
}

}  // namespace

void clear_window(Core& p) {
  mouse_hide(p);
  scroll(p, window_rect(p), 0, true, p.con.cur_attr);
  mouse_show(p);
}

void clear_screen(Core& p) { scroll(p, {0, 0, 24, 79}, 0, true, 0x07); }

void scroll_window_up(Core& p) {
  mouse_hide(p);
  Rect r = window_rect(p);
  r.right -= 1;  // the window's last column stays where it is
  scroll(p, r, 1, true, p.con.cur_attr);
  mouse_show(p);
}

void scroll_window_down(Core& p) {
  mouse_hide(p);
  Rect r = window_rect(p);
  r.right -= 1;
  scroll(p, r, 1, false, p.con.cur_attr);
  mouse_show(p);
}

void clear_text_area(Core& p) { scroll(p, {0, 0, 23, 79}, 0, true, p.con.cur_attr); }

void scroll_text_up(Core& p, bool& scrolled) {
  if (scrolled) return;
  scroll(p, {0, 0, 23, 79}, 1, true, p.con.cur_attr);
  scrolled = true;
}

void scroll_text_down(Core& p, bool& scrolled) {
  if (scrolled) return;
  scroll(p, {0, 0, 23, 79}, 1, false, p.con.cur_attr);
  scrolled = true;
}

void paint_row(Core& p, uint8_t attr) {
  ConsoleState& c = p.con;
  if (c.cur_row < 4) return;
  mouse_hide(p);
  if (c.cur_row < kScreenRows) {
    int right = std::min<int>(c.win_right - 1, kScreenCols - 1);
    for (int col = c.win_left; col <= right; ++col) cell(p, c.cur_row, col)[1] = attr;
  }
  c.cur_col = c.win_right;
  mouse_show(p);
}

void recolour_cells(Core& p) {
  ConsoleState& c = p.con;
  int first = c.cur_col;
  for (int i = 0; i < 12; ++i, ++c.cur_col) {
    set_cursor(p);
    int at = c.cur_row * 80 + c.cur_col;
    if (at >= 0 && at < kScreenRows * kScreenCols) p.machine.video()[at * 2 + 1] = c.cur_attr;
  }
  c.cur_col = first;
}

void mark_cell(Core& p) {
  set_cursor(p);
  int at = p.con.cur_row * 80 + p.con.cur_col;
  if (at >= 0 && at < kScreenRows * kScreenCols) p.machine.video()[at * 2] = 0x08;
}

}  // namespace qv
