// The change-directory dialog: into the directory under the cursor, or to a typed path.
#include <string>

#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "files/dir_paths.h"
#include "files/file_screens.h"
#include "console/dialogs.h"
#include "host/dos.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr int kPathMax = 65;
constexpr uint8_t kEntryColour = 0x07;  // grey on black, whatever the colour setup

// The typed path, or "" when nothing was typed or the entry was cancelled.
std::string ask_path(PrintCore& p) {
  open_area(p, 20, 0, 23, 79, p.settings.highlite_attr, true);
  write_at(p, 21, 1, "  Enter new path: ");
  clear_area(p, 22, 1, 22, 70, kEntryColour);
  uint8_t line[kPathMax + 4] = {kPathMax};
  p.con.cur_row = 22;
  p.con.cur_col = 1;
  p.con.cur_attr = kEntryColour;
  locate(p);
  set_cursor(p);
  show_cursor(p);
  read_line(p, line);
  hide_cursor(p);
  if (line[1] == 0xFF) return "";
  return std::string(reinterpret_cast<const char*>(line + 2), line[1]);
}

}  // namespace

void change_directory(PrintCore& p) {
  Keeper kept(p, keep::screen | keep::locate);
  // The name the main loop read under the cursor before the Dir pull-down opened.
  const char* n = reinterpret_cast<const char*>(p.browser.cursor_name);
  uint16_t attr = 0;
  if (p.dos().get_attributes(n, attr) != dos_error::ok) attr = 0;
  std::string path;
  bool typed = attr != dos_attr::directory;
  if (!typed) {
    std::string current;
    p.dos().current_directory(0, current);
    path = chdir_path_for_entry(n, current);
  } else {
    std::string text = ask_path(p);
    if (!text.empty()) path = chdir_path_for_typed(text);
  }
  if (!path.empty()) {
    if (p.dos().change_directory(path.c_str()) != dos_error::ok) {
      beep(p, chime::low);
    } else if (typed) {
      p.browser.page_start = 0;
    }
  }
  if (typed) close_window(p);
  kept.restore();
}

}  // namespace qv
