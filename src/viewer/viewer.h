// The View pull-down and the full-screen viewer.
#pragma once

#include <cstdint>

#include "console/pulldown.h"

namespace qv {

struct PrintCore;
struct ViewerState;

// What the View pull-down chose; left sideways, it names Quit or Print as where it went.
enum class ViewChoice : uint8_t { left, view_file };
MenuExit<ViewChoice> view_menu(PrintCore& p);
// Views the file under the browser cursor until the user leaves; the screen is restored.
void view_file(PrintCore& p, ViewerState& state);

}  // namespace qv
