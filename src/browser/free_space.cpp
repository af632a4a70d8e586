// The free-space field of the title frame: the free bytes of the current drive.
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

namespace {
constexpr uint64_t kLargestShown = 99999999;  // eight places
}

void draw_free_space(BrowserCore& p) {
  uint64_t bytes = 0;
  if (p.dos().free_space(0, bytes) != dos_error::ok) {
    beep(p, chime::low);
    beep(p, chime::low);
    return;  // the previous figure stays
  }
  p.browser.free_known = true;
  p.browser.free_shown = bytes > kLargestShown ? kLargestShown : bytes;
  redraw_free_space(p);
}

void redraw_free_space(BrowserCore& p) {
  if (!p.browser.free_known) return;
  const uint64_t bytes = p.browser.free_shown;
  Keeper kept(p, keep::cursor);
  p.con.cur_attr = p.settings.highlite_attr;
  p.con.cur_row = 1;
  p.con.cur_col = 65;
  locate(p);
  for (int c = 65; c <= 78; ++c) put_char(p, ' ');
  p.con.cur_attr = p.settings.mark_attr;
  p.con.cur_col = 69;
  put_number(p, static_cast<uint32_t>(bytes / 10000), 4, false);
  put_number(p, static_cast<uint32_t>(bytes % 10000), 4, true);
  kept.restore();
}

}  // namespace qv
