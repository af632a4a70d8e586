// Operations the browser's own files share: fields of the screen, toggles, input steps.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

// Kept apart from the names other parts of the program use for their own screens.
namespace browser_ui {

// More entries than one page holds: "[~Page Dn~]" is shown and PgDn pages.
bool list_has_pages(const Program& p);
// value in places digits at cur_row, cur_col in cur_attr (the column moves on); leading zeros as
// blanks (a value of 0 all blank) unless zeros is set. Only the last places digits of a larger
// value show.
void put_number(Program& p, uint32_t value, int places, bool zeros);
void draw_program_title(Program& p);
// The drive and path of row 0 from column 22; the cursor and colour are kept.
void draw_path(Program& p);

// Fields of the status line; an indicator leaves cur_attr in its colour.
void draw_print_mode(Program& p);
void draw_header_state(Program& p);
void draw_box_mode(Program& p);
void draw_blink_indicator(Program& p);
void draw_sound_indicator(Program& p);
void draw_advance_indicator(Program& p);
void draw_numbers_indicator(Program& p);
void draw_filter_indicator(Program& p);

// Toggles of the status line; each redraws its indicator.
void toggle_filter(Program& p);        // Ctrl-F
void toggle_line_numbers(Program& p);  // Ctrl-N, with its message
void toggle_box_mode(Program& p);      // Alt-B
void toggle_blink(Program& p);         // Alt-F
void toggle_auto_advance(Program& p);  // Alt-M
void toggle_sound(Program& p);         // Alt-S
void step_print_mode(Program& p);      // a click on Pmode
void toggle_header(Program& p);        // a click on Header

// Moves the cursor to the cell under the mouse pointer when it holds an entry; notes in
// click_on_cursor whether that was already the cursor cell.
void select_pointer_cell(Program& p);
// The pause between repeats of a held mouse button, by the scroll speed.
void scroll_delay(Program& p);

}  // namespace browser_ui
}  // namespace qv
