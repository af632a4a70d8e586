// The information line on row 1: the entry under the cursor, its size, date and time.
#include <string>
#include <vector>

#include "browser/browser.h"
#include "console/entry_name.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "files/file_screens.h"
#include "files/info_line_format.h"
#include "host/dos/disk_file.h"
#include "host/dos.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr int kRow = 1;
constexpr uint8_t kDirectoryColour = 0x70;  // black on grey, whatever the colour setup
constexpr size_t kNameRoom = 17;            // columns 1 to 17

void clear_columns(PrintCore& p, int from, int to, uint8_t attr) {
  uint8_t* cells = cell_at(p, kRow, 0);
  for (int col = from; col <= to; ++col) {
    cells[col * 2] = ' ';
    cells[col * 2 + 1] = attr;
  }
}

void text_at(PrintCore& p, int col, const std::string& text) {
  p.con.cur_row = kRow;
  p.con.cur_col = col;
  locate(p);
  for (char c : text) put_char(p, static_cast<uint8_t>(c));
}

void not_valid(PrintCore& p) {
  clear_columns(p, 1, 65, p.con.cur_attr);
  text_at(p, 2, "Not a Valid Text File!");
}

// A disk file's size and date; false when it does not open as one (a device, a FIFO or
// a socket is never opened, so nothing here can block).
bool file_facts(PrintCore& p, const char* name, uint16_t attr, uint64_t& size, uint16_t& time,
                uint16_t& date) {
  uint16_t h = 0;
  if (!open_disk_file(p.dos(), name, attr, h, size)) return false;
  bool ok = p.dos().get_file_time(h, time, date) == dos_error::ok;
  p.dos().close(h);
  return ok;
}

}  // namespace

bool info_line_on(const PrintCore& p) { return p.browser.info_line_on; }

void show_info_line(PrintCore& p) {
  Keeper kept(p, keep::cursor | keep::locate);
  mouse_hide(p);
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  const char* n = reinterpret_cast<const char*>(name);
  uint16_t attr = 0;
  uint64_t size = 0;
  uint16_t time = 0, date = 0;
  if (p.dos().get_attributes(n, attr) != dos_error::ok) {
    not_valid(p);
  } else if (attr == dos_attr::directory) {
    clear_columns(p, 1, 65, kDirectoryColour);
    p.con.cur_attr = kDirectoryColour;
    text_at(p, 2, "DIRECTORY \xBA");
  } else if (!file_facts(p, n, attr, size, time, date)) {
    not_valid(p);
  } else {
    p.con.cur_attr = p.settings.highlite_attr;
    clear_columns(p, 1, 65, p.con.cur_attr);
    text_at(p, 29, info_size_text(size));
    // An alias says nothing of the file: its own name shows, up to a blank before the size.
    std::vector<uint8_t> shown = entry_name_cells(p, n, kNameRoom);
    for (size_t i = 0; i < shown.size(); ++i)
      put_cell(p, kRow, 1 + static_cast<int>(i), shown[i], p.con.cur_attr);
    text_at(p, 19, "FILE SIZE:");
    text_at(p, 41, info_date_time_text(time, date));
  }
  mouse_show(p);
  kept.restore();
}

void clear_info_line(PrintCore& p) {
  mouse_hide(p);
  clear_columns(p, 1, 78, p.settings.normal_attr);
  redraw_free_space(p);  // it shares the row
  mouse_show(p);
}

void toggle_info_line(PrintCore& p) {
  p.browser.info_line_on = !p.browser.info_line_on;
  if (!p.browser.info_line_on) clear_info_line(p);
}

}  // namespace qv
