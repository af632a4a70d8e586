// Screens that are not in the program yet. Each is deleted here when its real version
// lands. A pull-down that is not there yet still takes its place on the menu bar, as an
// opened and at once closed one would, so the main loop's chain ends with it.
#include "console/pulldown.h"
#include "print/print_core.h"
#include "setup/setup_screens.h"

namespace qv {

// The colour setup and the mouse pointer setup come next; until then C and U on the
// settings screen change nothing.
void colour_setup(PrintCore&) {}
void mouse_pointer_setup(PrintCore&) {}

}  // namespace qv
