// Screens that are not in the program yet. Each is deleted here when its real version
// lands. A pull-down that is not there yet still takes its place on the menu bar, as an
// opened and at once closed one would, so the main loop's chain ends with it.
#include "console/pulldown.h"
#include "files/file_screens.h"
#include "print/print_core.h"

namespace qv {

void file_menu(PrintCore& p) { p.flags.menu_position = menu_pos::file; }
// Closed without changing the drive.
void drive_dialog(PrintCore& p) {
  p.flags.menu_position = menu_pos::drive;
  p.flags.drive_changed = 0;
}
void show_info_line(PrintCore&) {}
void clear_info_line(PrintCore&) {}
bool info_line_on(const PrintCore&) { return false; }

}  // namespace qv
