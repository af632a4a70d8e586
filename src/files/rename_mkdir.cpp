// Renaming the entry under the cursor (Alt-R) and making a directory (F5).
#include <string>

#include "browser/browser.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "files/file_screens.h"
#include "console/dialogs.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr int kNewNameMax = 65;
constexpr int kNewDirMax = 20;
constexpr int kHoldsRoom = 64;  // columns 9 to 72, inside the frame

// Reads a line buffer as read_at leaves it: the length is in byte 1 and the text starts at byte 2.
// A length of FFh marks a cancelled entry and gives an empty string, so callers test byte 1
// themselves to tell Esc from an empty line.
std::string line_text(const uint8_t* line) {
  return std::string(reinterpret_cast<const char*>(line + 2), line[1] == 0xFF ? 0 : line[1]);
}

void read_at(PrintCore& p, int row, int col, uint8_t* line) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  set_cursor(p);
  show_cursor(p);
  read_line(p, line);
  hide_cursor(p);
}

}  // namespace

// True only when the rename went through; a cancelled entry and a refused rename both give false,
// the refused one with a beep. The attributes are read before the window opens, so an entry that
// can't be looked up never gets a prompt.
bool rename_entry(PrintCore& p) {
  uint8_t cell[13] = {};
  read_cursor_name(p, cell);
  std::string name = reinterpret_cast<const char*>(cell);
  uint16_t attr = 0;
  if (p.dos().get_attributes(name.c_str(), attr) != dos_error::ok) {
    beep(p, chime::low);
    return false;
  }
  Keeper kept(p, keep::cursor | keep::locate | keep::hardware);
  const std::string dir_prefix = attr == dos_attr::directory ? "<DIR> " : "";
  open_area(p, 9, 0, 12, 77, p.settings.highlite_attr, true);
  write_at(p, 9, 2, " RENAME ");
  write_at(p, 10, 2, dir_prefix + name + ">");
  write_at(p, 11, 2, dir_prefix);
  // Byte 0 carries the capacity in. The four extra bytes hold the capacity, the length and a
  // two-byte line end after 65 characters.
  uint8_t line[kNewNameMax + 4] = {kNewNameMax};
  // Typing starts right behind the prefix: column 8 after "<DIR> ", column 2 for a file.
  read_at(p, 11, 2 + static_cast<int>(dir_prefix.size()), line);
  close_window(p);
  kept.restore();
  if (line[1] == 0xFF) return false;
  std::string to = line_text(line);
  if (p.dos().rename(name.c_str(), to.c_str()) == dos_error::ok) return true;
  beep(p, chime::low);
  return false;
}

bool make_directory(PrintCore& p) {
  Keeper kept(p, keep::cursor | keep::locate | keep::hardware);
  flush_keys(p);
  open_area(p, 7, 7, 14, 73, p.settings.highlite_attr, true);
  write_at(p, 8, 9, "Enter name of the new directory to reside in ");
  std::string cwd;
  p.dos().current_directory(0, cwd);
  // Drive numbers count from 0, so drive 2 with "WORK" as its directory shows as "C:\WORK".
  std::string holder =
      std::string(1, static_cast<char>('A' + p.dos().current_drive())) + ":\\" + cwd;
  write_at(p, 9, 9, fit_tail(holder, kHoldsRoom));
  uint8_t line[kNewDirMax + 4] = {kNewDirMax};
  read_at(p, 11, 9, line);
  bool made = false;
  if (line[1] != 0xFF) {
    std::string typed = line_text(line);
    made = p.dos().make_directory(typed.c_str()) == dos_error::ok;
    if (!made) {
      beep(p, chime::low);
      write_at(p, 12, 9, " Can not make the directory: " + typed);
      // Holds the message on screen until the user answers, since the window closes right after.
      wait_key_or_click(p);
    }
  }
  close_window(p);
  kept.restore();
  hide_cursor(p);
  return made;
}

}  // namespace qv
