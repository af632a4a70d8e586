// The View pull-down and the full-screen viewer.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;
struct ViewerState;

// What the View pull-down chose; menu_position is left view, or quit or print (sideways).
enum class ViewChoice : uint8_t { left, view_file };
ViewChoice view_menu(PrintCore& p);
// Views the file under the browser cursor until the user leaves; the screen is restored.
void view_file(PrintCore& p, ViewerState& state);

}  // namespace qv
