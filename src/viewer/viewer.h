// The View pull-down and the full-screen viewer.
#pragma once

namespace qv {

struct PrintCore;
struct ViewerState;

// Leaves menu_position 10 (view the file), 1 (nothing chosen), 9 or 2 (sideways).
void view_menu(PrintCore& p);
// Views the file under the browser cursor until the user leaves; the screen is restored.
void view_file(PrintCore& p, ViewerState& state);

}  // namespace qv
