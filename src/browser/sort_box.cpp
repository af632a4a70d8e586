// The sort box: a frame over the title area with the sort label in it.
#include "browser/sort_box.h"

#include "browser/browser_core.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"

namespace qv {

void draw_sort_box(BrowserCore& p, bool with_label) {
  Keeper kept(p, keep::colour | keep::window);
  set_window(p, 1, 29, 3, 51);
  p.con.cur_attr = p.settings.normal_attr;
  clear_window(p);
  draw_frame(p);
  if (with_label) put_string_at(p, 2, 31, p.browser.sort_label);
  kept.restore();
}

}  // namespace qv
