// Drawing the print options screen: the inner window, its lines, switches and numbers.
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/print_options.h"
#include "setup/screen_fields.h"

namespace qv {

namespace {

// Draws the inner window of the print options screen: fixed labels first, then the switches and
// numbers in the gaps left for them. draw_option_switches can also run alone, when just a switch
// has changed.
constexpr char kLines[] =
    "[C]ompress Marg.L:    R:    \r\r"
    "[M]argins       L:    R:    \r\r"
    "[P]age     length:    Skip:    \r\r"
    "[S]mart mode\r\r"
    "[L]inefeed strip\r\r"
    "[T]rim leading spaces\r\r"
    "[D]elete left margin";
constexpr int kTextRow = 10, kTextCol = 17;
constexpr int kSwitchCol = 41;

// Both words are padded to five characters, so either covers the other.
void draw_switch(PrintCore& p, int row, uint8_t on) {
  put_text_in(p, row, kSwitchCol, on == 1 ? " ON  " : " OFF ", p.settings.normal_attr);
}

void draw_numbers(PrintCore& p) {
  const SettingsRecord& s = p.settings;
  p.con.cur_attr = s.normal_attr;
  // The label from column 17 is 18 characters long, so its number starts at 35. The right margin
  // gets five digits, as it may reach 32768.
  put_number_field(p, 10, 35, s.compress_left_margin, 3, true);
  put_number_field(p, 10, 41, s.compress_right_margin, 5, true);
  put_number_field(p, 12, 35, s.left_margin, 3, true);
  put_number_field(p, 12, 41, s.right_margin, 5, true);
  put_number_field(p, 14, 35, s.page_length, 3, true);
  put_number_field(p, 14, 44, s.skip_lines, 3, true);
}

}  // namespace

void draw_option_switches(PrintCore& p) {
  const SettingsRecord& s = p.settings;
  draw_switch(p, 16, s.smart_mode);
  draw_switch(p, 18, s.lf_strip);
  draw_switch(p, 20, s.trim_leading);
  draw_switch(p, 22, s.delete_left_margin);
}

void draw_print_options(PrintCore& p) {
  // Set again on each call, since a margins dialog may have run in between.
  set_window(p, 8, 15, 23, 51);
  p.con.cur_attr = p.settings.highlite_attr;
  clear_window(p);
  draw_frame(p);
  // Line breaks in the text return to the left bound, so it is 17 for the print and then the
  // window's 15 again.
  p.con.win_left = kTextCol;
  put_string_at(p, kTextRow, kTextCol, kLines);
  p.con.win_left = 15;
  // Starting at 25, the \xFE square falls on column 36, the one cell where a click means Reset.
  put_text_in(p, 8, 25, " [R]eset  (\xFE) ", p.settings.mark_attr);
  draw_option_switches(p);
  draw_numbers(p);
}

}  // namespace qv
