// The menu bar redraw behind open pop-ups: draw_menu_bar paints far more than the margin
// figures and the status line (the whole bar, the free-space field, the root label over
// the first list cell), so every other cell is put back afterwards, and so is every cell
// of a window on the save stack.
#include "setup/bar_refresh.h"

#include <cstring>

#include "browser/browser.h"
#include "console/input.h"
#include "console/keeper.h"
#include "print/print_core.h"
#include "setup/screen_fields.h"

namespace qv {

namespace {

constexpr int kWindowHeader = 6;  // left, top, right, bottom, link word
constexpr int kMarginRow = 3, kMarginFirstCol = 1, kMarginLastCol = 14;
constexpr int kStatusRow = 24;

uint16_t link_at(const uint8_t* area, int pos) {
  return static_cast<uint16_t>(area[pos + 4] | area[pos + 5] << 8);
}

// The cells the redraw may change: the margin figures and the status line.
bool may_change(int row, int col) {
  if (row == kStatusRow) return true;
  return row == kMarginRow && col >= kMarginFirstCol && col <= kMarginLastCol;
}

void keep_rectangle(bool* keep, int left, int top, int right, int bottom) {
  for (int row = top; row <= bottom && row < kScreenRows; ++row) {
    for (int col = left; col <= right; ++col) keep[row * kScreenCols + col] = true;
  }
}

// Marks the cells of every window on the save stack.
void keep_windows(const PrintCore& p, bool* keep) {
  const uint8_t* area = p.con.window_save;
  for (int pos = 0; pos + kWindowHeader <= kWindowSaveArea && link_at(area, pos) > pos;
       pos = link_at(area, pos)) {
    const uint8_t* h = area + pos;
    if (h[0] <= h[2] && h[1] <= h[3] && h[2] < kScreenCols) {
      keep_rectangle(keep, h[0], h[1], h[2], h[3]);
    }
  }
}

}  // namespace

void refresh_browser_bar(PrintCore& p) {
  Keeper saved(p, keep::screen | keep::locate);
  const uint8_t transparent = p.con.transparent_spaces;
  uint8_t before[kVideoBytes];
  uint8_t* video = p.machine.video();
  std::memcpy(before, video, sizeof before);
  draw_menu_bar(p);
  bool keep[kScreenRows * kScreenCols];
  for (int cell = 0; cell < kScreenRows * kScreenCols; ++cell) {
    keep[cell] = !may_change(cell / kScreenCols, cell % kScreenCols);
  }
  keep_windows(p, keep);
  mouse_hide(p);
  for (int cell = 0; cell < kScreenRows * kScreenCols; ++cell) {
    if (keep[cell]) std::memcpy(video + cell * 2, before + cell * 2, 2);
  }
  mouse_show(p);
  saved.restore();
  p.con.transparent_spaces = transparent;
}

}  // namespace qv
