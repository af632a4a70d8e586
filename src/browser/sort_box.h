// The small framed box at the top of the browser that shows the sort label.
#pragma once

namespace qv {

struct BrowserCore;

// Rows 1 to 3, columns 29 to 51, cleared in normal_attr (nothing saved) and framed; the
// label at row 2, column 31 when with_label is set. The window and colour are kept.
void draw_sort_box(BrowserCore& p, bool with_label);

}  // namespace qv
