// Screens that are not in the program yet. Each is deleted here when its real version
// lands. A pull-down that is not there yet still takes its place on the menu bar, as an
// opened and at once closed one would, so the main loop's chain ends with it.
#include "files/file_screens.h"

#include "console/pulldown.h"
#include "frame/program.h"

namespace qv {

void file_menu(Program& p) { p.flags.menu_position = menu_pos::file; }
// Closed without changing the drive.
void drive_dialog(Program& p) {
  p.flags.menu_position = menu_pos::drive;
  p.flags.drive_changed = 0;
}
void copy_files(Program&) {}
void disk_full_notice(Program&) {}
void delete_tagged(Program&) {}
void show_info_line(Program&) {}
void clear_info_line(Program&) {}
bool info_line_on(const Program&) { return false; }

}  // namespace qv
