// Redrawing the browser's margin figures and status line while pop-up windows stand over it.
#pragma once

namespace qv {

struct PrintCore;

// Redraws the margin figures of the menu bar and the status line through draw_menu_bar;
// every other cell, and every cell that an open pop-up window covers, is kept, so neither
// the menu showing its new setting nor the file list beside it (the cursor bar under the
// root label) is overwritten. Cursor, colour and window are unchanged.
void refresh_browser_bar(PrintCore& p);

}  // namespace qv
