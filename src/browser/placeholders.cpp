// PLACEHOLDERS: each is deleted here when its real version lands.
#include "browser/browser.h"

namespace qv {

void scan_directory(Program&) {}
void sort_group(Program&) {}
void toggle_sort_mode(Program&) {}
void set_sort_label(Program&) {}
void paint_file_list(Program&) {}
void draw_menu_bar(Program&) {}
void draw_title_line(Program&) {}
void draw_free_space(Program&) {}
void draw_page_down_label(Program&) {}
uint8_t run_browser(Program&) { return 0; }
void read_cursor_name(Program&, uint8_t*) {}
bool next_tagged_entry(Program&, int&, int&, uint8_t*) { return false; }
void untag_entry(Program&, int, int) {}

}  // namespace qv
