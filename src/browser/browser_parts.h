// Operations the browser's own files share: fields of the screen, toggles, input steps.
#pragma once

#include <cstdint>

namespace qv {

struct BrowserCore;

// Kept apart from the names other parts of the program use for their own screens.
namespace browser_ui {

// More entries than one page holds: "[~Page Dn~]" is shown and PgDn pages.
bool list_has_pages(const BrowserCore& p);
// value in places digits at cur_row, cur_col in cur_attr (the column moves on); leading zeros as
// blanks (a value of 0 all blank) unless zeros is set. Only the last places digits of a larger
// value show.
void put_number(BrowserCore& p, uint32_t value, int places, bool zeros);
void draw_program_title(BrowserCore& p);
// The drive and path of row 0 from column 22; the cursor and colour are kept.
void draw_path(BrowserCore& p);

// Fields of the status line; an indicator leaves cur_attr in its colour.
void draw_print_mode(BrowserCore& p);
void draw_header_state(BrowserCore& p);
void draw_box_mode(BrowserCore& p);
void draw_blink_indicator(BrowserCore& p);
void draw_sound_indicator(BrowserCore& p);
void draw_advance_indicator(BrowserCore& p);
void draw_numbers_indicator(BrowserCore& p);
void draw_filter_indicator(BrowserCore& p);

// Toggles of the status line; each redraws its indicator.
void toggle_filter(BrowserCore& p);        // Ctrl-F
void toggle_line_numbers(BrowserCore& p);  // Ctrl-N, with its message
void toggle_box_mode(BrowserCore& p);      // Alt-B
void toggle_blink(BrowserCore& p);         // Alt-F
void toggle_auto_advance(BrowserCore& p);  // Alt-M
void toggle_sound(BrowserCore& p);         // Alt-S
void step_print_mode(BrowserCore& p);      // a click on Pmode
void toggle_header(BrowserCore& p);        // a click on Header

// Moves the cursor to the cell under the mouse pointer when it holds an entry; notes in
// click_on_cursor whether that was already the cursor cell.
void select_pointer_cell(BrowserCore& p);
// The pause between repeats of a held mouse button, by the scroll speed.
void scroll_delay(BrowserCore& p);

}  // namespace browser_ui
}  // namespace qv
