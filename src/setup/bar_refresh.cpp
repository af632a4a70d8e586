// The menu bar redraw behind open pop-ups: the cells of every window on the save stack
// are put back after draw_menu_bar, which paints rows 2 to 4 and the status line whole.
#include "setup/bar_refresh.h"

#include <cstring>

#include "browser/browser.h"
#include "console/input.h"
#include "frame/program.h"
#include "setup/screen_fields.h"

namespace qv {

namespace {

constexpr int kWindowHeader = 6;  // left, top, right, bottom, link word

uint16_t link_at(const uint8_t* area, int pos) {
  return static_cast<uint16_t>(area[pos + 4] | area[pos + 5] << 8);
}

void restore_rectangle(uint8_t* video, const uint8_t* before, int left, int top, int right,
                       int bottom) {
  for (int row = top; row <= bottom && row < kScreenRows; ++row) {
    int from = (row * kScreenCols + left) * 2;
    int count = (right - left + 1) * 2;
    std::memcpy(video + from, before + from, static_cast<size_t>(count));
  }
}

}  // namespace

void refresh_browser_bar(Program& p) {
  const ViewState saved = save_view(p);
  const uint8_t transparent = p.con.transparent_spaces;
  uint8_t before[kVideoBytes];
  uint8_t* video = p.machine.video();
  std::memcpy(before, video, sizeof before);
  draw_menu_bar(p);
  mouse_hide(p);
  const uint8_t* area = p.con.window_save;
  for (int pos = 0; pos + kWindowHeader <= kWindowSaveArea && link_at(area, pos) > pos;
       pos = link_at(area, pos)) {
    const uint8_t* h = area + pos;
    if (h[0] <= h[2] && h[1] <= h[3] && h[2] < kScreenCols) {
      restore_rectangle(video, before, h[0], h[1], h[2], h[3]);
    }
  }
  mouse_show(p);
  restore_view(p, saved);
  p.con.transparent_spaces = transparent;
}

}  // namespace qv
