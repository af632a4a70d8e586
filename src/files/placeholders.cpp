// PLACEHOLDERS: each is deleted here when its real version lands.
#include "files/file_screens.h"

namespace qv {

void file_menu(Program&) {}
void drive_dialog(Program&) {}
void copy_files(Program&) {}
void disk_full_notice(Program&) {}
void delete_tagged(Program&) {}
void show_info_line(Program&) {}
void clear_info_line(Program&) {}
bool info_line_on(const Program&) { return false; }

}  // namespace qv
