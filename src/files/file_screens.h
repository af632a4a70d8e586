// File management reached from the menu bar and the browser.
#pragma once

#include <cstdint>

#include "console/pulldown.h"

namespace qv {

struct PrintCore;

// What the File pull-down chose, for the main loop to carry out.
enum class FileChoice : uint8_t { nothing, copy, move, delete_tagged };
MenuExit<FileChoice> file_menu(PrintCore& p);
// What the X Drive list did: another drive (or the same one again, after a refusal) was
// chosen, and the list is to be read anew; or the dialog was left.
enum class DriveChoice : uint8_t { left, chosen };
MenuExit<DriveChoice> drive_dialog(PrintCore& p);
// What a copy or move of the tagged files met.
struct CopyOutcome {
  bool disk_full = false;        // a file found no room (a later success does not hide it)
  bool listing_changed = false;  // a file left the current directory (a move)
};
enum class CopyKind : uint8_t { copy, move };
CopyOutcome copy_files(PrintCore& p, CopyKind kind);
void disk_full_notice(PrintCore& p);
void delete_tagged(PrintCore& p);
// Alt-D: the entry under the cursor, after a question on row 1 (the browser has chimed).
void delete_entry(PrintCore& p);
// Alt-R and F5; true when they changed the directory (the list is to be read anew).
bool rename_entry(PrintCore& p);
bool make_directory(PrintCore& p);
// The information line on row 1 for the entry under the cursor; blanking it; Alt-I.
void show_info_line(PrintCore& p);
void clear_info_line(PrintCore& p);
void toggle_info_line(PrintCore& p);
bool info_line_on(const PrintCore& p);
// The Dir pull-down and its change-directory dialog (the main loop rescans after it).
enum class DirChoice : uint8_t { left, changed };
MenuExit<DirChoice> dir_menu(PrintCore& p);
void change_directory(PrintCore& p);
// What the entry under the cursor is.
enum class EntryKind : uint8_t { directory, file, none };
EntryKind classify_entry(PrintCore& p);

}  // namespace qv
