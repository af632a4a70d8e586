// Redrawing the browser's menu bar and status line while pop-up windows stand over it.
#pragma once

namespace qv {

struct Program;

// Redraws the menu bar, its margin figures and the status line (draw_menu_bar), but keeps
// every cell that an open pop-up window covers, so a menu that shows its new setting on
// the status line is not overwritten itself. Cursor, colour and window are unchanged.
void refresh_browser_bar(Program& p);

}  // namespace qv
