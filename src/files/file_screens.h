// File management reached from the menu bar and the browser.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

void file_menu(Program& p);
void drive_dialog(Program& p);
void copy_files(Program& p);
void disk_full_notice(Program& p);
void delete_tagged(Program& p);
void show_info_line(Program& p);
void clear_info_line(Program& p);
bool info_line_on(const Program& p);
// entry_kind for the entry under the cursor: 0 directory, 1 file, 2 no such entry.
void classify_entry(Program& p);

}  // namespace qv
