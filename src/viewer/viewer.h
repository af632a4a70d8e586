// The View pull-down and the full-screen viewer.
#pragma once

namespace qv {

struct PrintCore;
struct ViewerState;

// Leaves menu_position menu_pos::view_file (view the file), view (nothing chosen), or quit
// or print (sideways).
void view_menu(PrintCore& p);
// Views the file under the browser cursor until the user leaves; the screen is restored.
void view_file(PrintCore& p, ViewerState& state);

}  // namespace qv
