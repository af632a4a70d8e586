// The margins dialog: the left margin, then the right margin, on the normal pair; the
// compress pair runs through the same dialog.
#include "console/input.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/print_options.h"
#include "setup/screen_fields.h"

namespace qv {

namespace {

// Asks for a left and a right margin in one window and stores them in p.settings. Each question
// shows the present value, reads a line and changes the margin only if a number was read. Once
// both are answered, a rule adjusts the right margin to the left one. The compress pair borrows
// the normal fields for the length of the dialog.
constexpr char kLeftPrompt[] = "Enter Left  Margin ( 0 for none )\r\r\rSet at:\r[Esc] to leave";
// The leading 0Dh moves the question down a row, yet "Set at:" still lands on row 14, beside the
// value, as in the left prompt: three 0Dh bytes come before it in both.
constexpr char kRightPrompt[] = "\rEnter Right Margin ( 0 for none )\r\rSet at:\r[Esc] to leave";
constexpr int kTextRow = 11, kTextCol = 25;
constexpr int kValueRow = 14, kValueCol = 33;
constexpr int kEntryRow = 13, kEntryCol = 34;
constexpr uint8_t kLeftDigits = 3, kRightDigits = 5;

void open_dialog(PrintCore& p) {
  set_window(p, 11, 21, 16, 61);
  p.con.cur_attr = p.settings.mark_attr;  // the shadow
  open_window(p);
  set_window(p, 10, 20, 15, 60);
  p.con.cur_attr = p.settings.normal_attr;
  open_window(p);
  draw_frame(p);
}

void show_question(PrintCore& p, const char* prompt, uint16_t value) {
  p.con.cur_attr = p.settings.normal_attr;
  put_number_field(p, kValueRow, kValueCol, value, 3, false);
  p.con.win_left = kTextCol;
  put_string_at(p, kTextRow, kTextCol, prompt);
  p.con.win_left = 20;
}

// Reads up to capacity characters at the entry position into line (capacity + 4 bytes).
void read_entry(PrintCore& p, uint8_t* line, uint8_t capacity) {
  line[0] = capacity;
  p.con.cur_row = kEntryRow;
  p.con.cur_col = kEntryCol;
  set_cursor(p);
  locate(p);
  show_cursor(p);
  read_line(p, line);
  hide_cursor(p);
}

void ask_left(PrintCore& p) {
  show_question(p, kLeftPrompt, p.settings.left_margin);
  uint8_t line[kLeftDigits + 4] = {};
  read_entry(p, line, kLeftDigits);
  uint16_t value = 0;
  // Esc, an empty line or an unreadable number keeps the old margin, and the right margin is still
  // asked for.
  if (!line_cancelled_or_empty(line) && read_number(p, line, value)) p.settings.left_margin = value;
}

void ask_right(PrintCore& p) {
  for (;;) {
    // Each pass clears the window, which removes the left question or the previous try.
    p.con.cur_attr = p.settings.normal_attr;
    clear_window(p);
    draw_frame(p);
    show_question(p, kRightPrompt, p.settings.right_margin);
    uint8_t line[kRightDigits + 4] = {};
    read_entry(p, line, kRightDigits);
    if (line[1] == 0xFF) return;        // Esc: the old value stays
    if (line[2] == kNewLine) continue;  // nothing typed: ask again
    uint16_t value = 0;
    if (read_number(p, line, value)) p.settings.right_margin = capped_right_margin(value);
    return;
  }
}

}  // namespace

void margins_dialog(PrintCore& p) {
  open_dialog(p);
  ask_left(p);
  ask_right(p);
  SettingsRecord& s = p.settings;
  // Runs even when both questions were left with Esc.
  s.right_margin = right_margin_rule(s.left_margin, s.right_margin);
  // Two closes for the two windows of open_dialog(), the dialog and its shadow.
  close_window(p);
  close_window(p);
}

void compress_margins_dialog(PrintCore& p) {
  SettingsRecord& s = p.settings;
  uint16_t left = s.left_margin, right = s.right_margin;
  s.left_margin = s.compress_left_margin;
  s.right_margin = s.compress_right_margin;
  margins_dialog(p);
  // The answers must be copied out before the normal pair, held in left and right, goes back into
  // the same fields.
  s.compress_left_margin = s.left_margin;
  s.compress_right_margin = s.right_margin;
  s.left_margin = left;
  s.right_margin = right;
}

}  // namespace qv
