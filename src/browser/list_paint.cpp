// Painting the list: one entry per cell, column by column, with its marker and colour;
// PgDn steps through the pages and from the last back to the first.
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "browser/list_cells.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

namespace {

uint16_t today_packed(BrowserCore& p) {
  DateTime t = p.machine.now();
  return static_cast<uint16_t>((t.year - 1980) * 512 + t.month * 32 + t.day);
}

void clear_rows(BrowserCore& p, int top, int bottom) {
  uint8_t* v = p.machine.video();
  for (int i = top * 80; i < (bottom + 1) * 80; ++i) {
    v[i * 2] = ' ';
    v[i * 2 + 1] = p.settings.normal_attr;
  }
}

// The colour and marker of an entry, asked of DOS: a directory, a file written today or
// a plain file (also when it cannot be opened).
void classify(BrowserCore& p, const uint8_t* name, uint8_t& mark, uint8_t& attr) {
  Dos& dos = p.dos();
  const char* n = reinterpret_cast<const char*>(name);
  mark = marker::plain;
  attr = p.settings.normal_attr;
  uint16_t handle = 0;
  bool opened = dos.open(n, open_mode::read, handle) == dos_error::ok;
  uint16_t a = 0;
  if (dos.get_attributes(n, a) == dos_error::ok && a == dos_attr::directory) {
    mark = marker::directory;
    attr = p.settings.highlite_attr;
  } else if (opened) {
    uint16_t time = 0, date = 0;
    if (dos.get_file_time(handle, time, date) == dos_error::ok && date == today_packed(p)) {
      mark = marker::today;
      attr = p.settings.today_attr;
    }
  }
  if (opened) dos.close(handle);
}

void paint_entry(BrowserCore& p, const uint8_t* entry) {
  uint8_t name[kNameWidth + 1];
  for (int i = 0; i < kNameWidth; ++i) name[i] = entry[i] <= 0x20 ? 0 : entry[i];
  name[kNameWidth] = 0;
  ConsoleState& c = p.con;
  c.cur_attr = p.settings.normal_attr;
  locate(p);
  for (int i = 0; i < kNameWidth; ++i) put_char(p, name[i]);
  put_char(p, marker::plain);
  BrowserState& b = p.browser;
  ++b.paint_counter;
  b.last_row = c.cur_row;
  b.last_col = c.cur_col;
  b.list_nonempty = true;
  uint8_t mark, attr;
  classify(p, name, mark, attr);
  if (mark != marker::plain) {
    c.cur_attr = attr;
    c.video_offset = cell_offset(c.cur_row, c.cur_col + kNameWidth);
    put_char(p, mark);
  }
  c.cur_attr = attr;
  recolour_cells(p);
  c.cur_attr = p.settings.normal_attr;
}

// The next cell down the column, then the next column; false when the page is full.
bool advance_cell(BrowserCore& p) {
  int row = p.con.cur_row, col = p.con.cur_col;
  if (!next_in_column_order(row, col)) return false;
  p.con.cur_row = row;
  p.con.cur_col = col;
  return true;
}

// Paints from paint_counter until the list ends or the page is full.
void paint_page(BrowserCore& p) {
  BrowserState& b = p.browser;
  p.con.cur_row = kFirstListRow;
  p.con.cur_col = kFirstCellCol;
  while (b.paint_counter < p.files.entry_count) {
    paint_entry(p, p.files.entries[b.paint_counter]);
    if (b.paint_counter >= p.files.entry_count) break;
    if (!advance_cell(p)) break;
  }
}

void start_page(BrowserCore& p, uint16_t first) {
  BrowserState& b = p.browser;
  b.page_start = first;
  b.paint_counter = first;
  b.list_nonempty = false;
  b.last_row = b.last_col = -1;
  b.first_page_shown = first == 0;
}

}  // namespace

bool browser_ui::list_has_pages(const BrowserCore& p) { return p.files.entry_count > kPageEntries; }

void paint_file_list(BrowserCore& p) {
  start_page(p, p.browser.page_start < p.files.entry_count ? p.browser.page_start : 0);
  clear_rows(p, kFirstListRow, kLastListRow);
  paint_page(p);
  Keeper kept(p, keep::colour | keep::window);
  p.con.cur_attr = p.settings.normal_attr;
  set_window(p, 1, 29, 3, 51);
  clear_window(p);  // the sort box goes
  kept.restore();
  p.con.cur_row = kFirstListRow;
  p.con.cur_col = kFirstCellCol;
  flush_keys(p);
}

void next_page(BrowserCore& p) {
  if (!list_has_pages(p)) return;
  Keeper kept_colour(p, keep::colour);
  clear_rows(p, 1, kLastListRow);
  Keeper kept_window(p, keep::window);
  p.con.cur_attr = p.settings.normal_attr;
  set_window(p, 0, 0, 2, 79);
  draw_frame(p);
  kept_window.restore();
  draw_title_line(p);
  uint16_t first = p.browser.paint_counter >= p.files.entry_count ? 0 : p.browser.paint_counter;
  start_page(p, first);
  paint_page(p);
  p.con.cur_row = kFirstListRow;
  p.con.cur_col = kFirstCellCol;
  kept_colour.restore();
  show_page_marker(p);
}

}  // namespace qv
