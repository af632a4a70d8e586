// The file browser: scan and sort, painting the list and status line, and the browser
// loop that returns commands to the main loop.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

void scan_directory(Program& p);   // both passes; sorts the directory group
void sort_group(Program& p);       // the group at write_position, group_count entries
void toggle_sort_mode(Program& p); // Ctrl-X
void set_sort_label(Program& p);   // at start-up; a bad sort_mode becomes 0
void paint_file_list(Program& p);  // the page that starts at browser.page_start
void draw_menu_bar(Program& p);    // menu bar, margin figures and status line
void draw_title_line(Program& p);  // drive and current path
void draw_free_space(Program& p);  // the drive and free-space field
void draw_page_down_label(Program& p);  // "[~Page Dn~]" when there are more pages
// Runs the browser; returns an upper-case command letter, 0Dh, 1Bh or 0.
uint8_t run_browser(Program& p);
// The entry under the cursor, read back from the screen into name (ASCIIZ, 13 bytes).
void read_cursor_name(Program& p, uint8_t* name);
// Walks the tagged cells in screen order. Start with row = -1; true while one is found,
// leaving the cell's row and column and its name.
bool next_tagged_entry(Program& p, int& row, int& col, uint8_t* name);
// Untags the cell (its marker and colour), as printing does for each file it takes.
void untag_entry(Program& p, int row, int col);

}  // namespace qv
