// Screens that are not in the program yet. Each is deleted here when its real version
// lands. A pull-down that is not there yet still takes its place on the menu bar, as an
// opened and at once closed one would, so the main loop's chain ends with it.
#include "console/pulldown.h"
#include "files/file_screens.h"
#include "print/print_core.h"

namespace qv {

// Closed without changing the drive.
void drive_dialog(PrintCore& p) {
  p.flags.menu_position = menu_pos::drive;
  p.flags.drive_changed = 0;
}

}  // namespace qv
