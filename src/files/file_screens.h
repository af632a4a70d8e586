// File management reached from the menu bar and the browser.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

void file_menu(PrintCore& p);
void drive_dialog(PrintCore& p);
void copy_files(PrintCore& p);
void disk_full_notice(PrintCore& p);
void delete_tagged(PrintCore& p);
// Alt-D: the entry under the cursor, after a question on row 1 (the browser has chimed).
void delete_entry(PrintCore& p);
// Alt-R and F5; both set rescan_request when they changed the directory.
void rename_entry(PrintCore& p);
void make_directory(PrintCore& p);
// The information line on row 1 for the entry under the cursor; blanking it; Alt-I.
void show_info_line(PrintCore& p);
void clear_info_line(PrintCore& p);
void toggle_info_line(PrintCore& p);
bool info_line_on(const PrintCore& p);
// The Dir pull-down and its change-directory dialog (the main loop rescans after it).
void dir_menu(PrintCore& p);
void change_directory(PrintCore& p);
// What the entry under the cursor is.
enum class EntryKind : uint8_t { directory, file, none };
EntryKind classify_entry(PrintCore& p);

}  // namespace qv
