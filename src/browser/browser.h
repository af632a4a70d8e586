// The file browser: scan and sort, painting the list and status line, and the browser
// loop that returns commands to the main loop.
#pragma once

#include <cstdint>

#include "console/screen.h"

namespace qv {

struct BrowserCore;

// What a scan asks of its caller: nothing, or (it failed where a new scan may read) to read
// the directory again, from the start drive or the root it moved to.
enum class ScanOutcome : uint8_t { done, read_again };
// Both passes; sorts the directory group.
[[nodiscard]] ScanOutcome scan_directory(BrowserCore& p);
void sort_group(BrowserCore& p);            // the group at write_position, group_count entries
void toggle_sort_mode(BrowserCore& p);      // Ctrl-X
void set_sort_label(BrowserCore& p);        // at start-up; a bad sort_mode becomes 0
void paint_file_list(BrowserCore& p);       // the page that starts at browser.page_start
void draw_menu_bar(BrowserCore& p);         // menu bar, margin figures and status line
void draw_title_line(BrowserCore& p);       // drive and current path
void draw_free_space(BrowserCore& p);       // the drive and free-space field
void redraw_free_space(BrowserCore& p);     // the same figure again, not read anew
void draw_page_down_label(BrowserCore& p);  // "[~Page Dn~]" when there are more pages
// The copies field on row 0: "Copies:" and count, on the screen only.
void show_copies(BrowserCore& p, uint8_t count);
// How a run of the browser ended: a command for the main loop (an upper-case letter, 0Dh,
// 1Bh, or 0 for none), or restart: read and draw the listing anew (Ctrl-R, Ctrl-X, a key
// whose table entry says so).
struct BrowserExit {
  uint8_t command = 0;
  bool restart = false;
};
BrowserExit run_browser(BrowserCore& p);
// The entry under the cursor, read back from the screen into name (ASCIIZ, 13 bytes).
void read_cursor_name(BrowserCore& p, uint8_t* name);
// Walks the tagged cells in screen order (down each column, then the next). Start with
// row = -1; each later call goes on after the cell it last reported. True while one is
// found, leaving the cell's row and column and its name; the cursor is not moved.
bool next_tagged_entry(BrowserCore& p, int& row, int& col, uint8_t* name);
// Untags the cell (its marker and colour), as printing does for each file it takes. The
// cell's copies_table slot is the caller's to reset.
void untag_entry(BrowserCore& p, int row, int col);

}  // namespace qv

// --- list cells, shared with the screens that work on the list -------------------------
namespace qv {

// Cell markers (the 13th column of a list cell).
namespace marker {
constexpr uint8_t plain = 0xB3, today = 0xFD, directory = 0xB4, tagged = 0x11,
                  tagged_today = kLeftArrowGlyph,
                  deleted = 0xB1;
}
constexpr uint8_t kDeletedAttr = 0x4E;

// Paints the 13 cells at the cursor: all in cursor_attr when cur_attr is cursor_attr (the
// cursor bar), else in the colour of the cell's state; notes whether the cell is tagged.
void paint_cell_at_cursor(BrowserCore& p);
void paint_cursor_bar(BrowserCore& p);  // the cursor cell in cursor_attr
void paint_cell_state(BrowserCore& p);  // the cursor cell in the colour of its marker
// Every list cell's colour again from its marker; the cursor is kept.
void recolour_list(BrowserCore& p);
// Cursor moves over the painted list; each repaints the old cell and paints the bar.
void cursor_up(BrowserCore& p);
void cursor_down(BrowserCore& p);
void cursor_left(BrowserCore& p);
void cursor_right(BrowserCore& p);
// Steps cur_col by 13, from beyond column 74 to column 1 of the next row; false (and the
// cursor unchanged) when that row would be below row 24.
bool next_cell(BrowserCore& p);
// Tags or untags the cell under the cursor; true when it is now tagged.
bool toggle_tag(BrowserCore& p);
void toggle_all_tags(BrowserCore& p);
// PgDn: the next page of the list, from the last back to the first.
void next_page(BrowserCore& p);
void show_page_marker(BrowserCore& p);  // "[~Page Dn~]" at row 4, column 1
void draw_status_line(BrowserCore& p);
// copies_table slot of the cell at row, col (a cell's first column).
int copies_slot(int row, int col);

}  // namespace qv
