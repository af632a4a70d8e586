// The sort box: a frame over the title area with the sort label in it.
#include "browser/sort_box.h"

#include "browser/browser_core.h"
#include "console/screen.h"
#include "console/window.h"

namespace qv {

void draw_sort_box(BrowserCore& p, bool with_label) {
  const uint8_t top = p.con.win_top, left = p.con.win_left, bottom = p.con.win_bottom,
                right = p.con.win_right;
  uint8_t attr = p.con.cur_attr;
  set_window(p, 1, 29, 3, 51);
  p.con.cur_attr = p.settings.normal_attr;
  clear_window(p);
  draw_frame(p);
  if (with_label) put_string_at(p, 2, 31, p.browser.sort_label);
  set_window(p, top, left, bottom, right);
  p.con.cur_attr = attr;
}

}  // namespace qv
