// The menu bar under the title frame, its margin figures, the root label and the page mark.
#include <string>

#include "browser/bar_fields.h"
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "browser/list_cells.h"
#include "console/keeper.h"
#include "console/pulldown.h"
#include "console/screen.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

namespace {

using namespace menu_field;
constexpr int kSeparators[] = {view_left, print_left, file_left, drive_left,
                               dir_left,  set_left,   help_left, quit_left};

// Row 2 or row 4 of the bar: double lines with a junction at every separator.
void draw_edge(BrowserCore& p, int row, uint8_t first, uint8_t junction, uint8_t middle,
               uint8_t last) {
  p.con.cur_row = row;
  p.con.cur_col = 0;
  locate(p);
  for (int c = 0; c < kScreenCols; ++c) {
    uint8_t ch = 0xCD;
    if (c == 0)
      ch = first;
    else if (c == 79)
      ch = last;
    else if (c == drive_left)  // under the title frame's junction
      ch = middle;
    else
      for (int s : kSeparators)
        if (c == s) ch = junction;
    put_char(p, ch);
  }
}

void draw_margins(BrowserCore& p) {
  const SettingsRecord& s = p.settings;
  p.con.cur_attr = s.today_attr;
  put_string_at(p, 2, 3, ":Margins:");
  bool compress = s.compress_on == 1;
  p.con.cur_attr = compress ? s.highlite_attr : s.normal_attr;
  p.con.cur_row = 3;
  p.con.cur_col = 3;
  put_number(p, compress ? s.compress_left_margin : s.left_margin, 2, false);
  p.con.cur_col = 9;
  put_number(p, compress ? s.compress_right_margin : s.right_margin, 5, false);
}

// In a subdirectory the first cell holds "."; it is shown as the way to the root. Only
// a cell that really holds "." is covered, so no other entry is hidden under the label.
void draw_root_label(BrowserCore& p) {
  std::string dir;
  if (!p.browser.first_page_shown) return;
  if (p.dos().current_directory(0, dir) != dos_error::ok || dir.empty()) return;
  if (cell_char(p, kFirstListRow, kFirstCellCol) != '.' ||
      cell_char(p, kFirstListRow, kFirstCellCol + 1) > 0x20)
    return;
  p.con.cur_attr = p.settings.highlite_attr;
  put_string_at(p, kFirstListRow, kFirstCellCol, ".  ROOT    ");
}

}  // namespace

void show_page_marker(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.con.cur_attr = p.settings.mark_attr;
  put_string_at(p, 4, 1, "[~Page Dn~]");
  kept.restore();
}

void draw_page_down_label(BrowserCore& p) {
  if (list_has_pages(p)) show_page_marker(p);
}

void draw_menu_bar(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  const uint8_t left = p.con.win_left;
  p.con.win_left = 0;
  p.con.cur_attr = p.settings.normal_attr;
  p.con.cur_row = 3;
  p.con.cur_col = 0;
  locate(p);
  for (int c = 0; c < kScreenCols; ++c) put_char(p, ' ');
  draw_edge(p, 2, 0xCC, 0xCB, 0xCE, 0xB9);
  draw_fields(p, menu_bar_fields());
  put_string_at(p, 3, quit_right, "\xBA");
  draw_edge(p, 4, 0xC8, 0xCA, 0xCA, 0xBC);
  draw_margins(p);
  p.con.cur_attr = p.settings.normal_attr;
  put_string_at(p, 0, drive_left, "\xCB");
  draw_path(p);  // a path that reaches the junction keeps its letters
  draw_free_space(p);
  draw_root_label(p);
  draw_status_line(p);
  draw_page_down_label(p);
  p.con.win_left = left;
  kept.restore();
}

}  // namespace qv
