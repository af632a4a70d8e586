// The printer code screen: the seven editable entries of the printer code table with their
// present bytes; a letter opens the entry dialog for its code.
#include "setup/printer_codes.h"

#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/screen_fields.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

// Draws a full-width window of fixed labels, writes each code's bytes beside its label, then
// passes letters to the entry dialog until the user leaves. kCodeLines ties letter, table entry,
// label and row together, and its order must match the lines of this text. The text starts on row
// 8 and its first code line is two returns further down, on row 10. The byte values are drawn
// separately, so they can be refreshed without the labels.
constexpr char kScreenText[] =
    "PRESS HIGHLIGHTED LETTER OF PRINTER CODE TO ADJUST\r\r"
    "\x01"
    "Initialize code  \xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9 "
    "SET AS:\r"
    "\x01"
    "FormFeed  ( usually 12) \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA SET AS:\r"
    "\x01"
    "Special  ( User's choice ) \xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9 SET AS:\r"
    "\x01"
    "Pica (normal) "
    "\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA SET "
    "AS:\r"
    "\x01"
    "Compress mode "
    "\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9 SET "
    "AS:\r"
    "\x01"
    "Nlq (near letter quality) \xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA\xFA SET AS:\r"
    "\x01"
    "End code "
    "\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9\xF9"
    "\xF9\xF9\xF9\xF9 SET AS:";

// key is the upper-case letter, entry the index into the settings' printer_codes table, and label
// the text handed to the entry dialog. The row is not stored; it follows from the position in
// kCodeLines.
struct CodeLine {
  uint8_t key;
  int entry;
  const char* label;
};
// In screen order, rows 10 to 16; the reserved entry is neither shown nor edited.
constexpr CodeLine kCodeLines[] = {
    {'I', code_initialize, "Initializing code:          "},
    {'F', code_form_feed, "FormFeed   (12):            "},
    {'S', code_special, "Special                     "},
    {'P', code_pica, "Pica (normal)               "},
    {'C', code_compress, "Compress mode               "},
    {'N', code_nlq, "NLQ                         "},
    {'E', code_end, "End (send at end of print)  "},
};
constexpr int kFirstCodeRow = 10;
// Numbers start at 49, 53 and so on up to 73; the eighth would start at 77, the stop column, so at
// most seven bytes show.
constexpr int kCodeCol = 49, kCodeStopCol = 77, kCodeLastCol = 78;

// The result points into kCodeLines itself, so the caller can work out the row from it.
const CodeLine* line_for_key(uint8_t ch) {
  for (const CodeLine& l : kCodeLines) {
    if (l.key == ch) return &l;
  }
  return nullptr;
}

}  // namespace

void put_code_bytes(PrintCore& p, int row, int col, const uint8_t* entry, int max_bytes,
                    int stop_col) {
  // The count is tested before the byte, so an entry without its 0xFF terminator is not read past
  // max_bytes.
  for (int i = 0; i < max_bytes && entry[i] != 0xFF; ++i) {
    int at = col + 4 * i;
    if (at >= stop_col) break;
    put_number_field(p, row, at, entry[i], 3, false);
    put_string(p, " ");
  }
}

void show_printer_codes(PrintCore& p) {
  ConsoleState& c = p.con;
  c.cur_attr = p.settings.normal_attr;
  for (int i = 0; i < 7; ++i) {
    int row = kFirstCodeRow + i;
    c.cur_row = row;
    c.cur_col = kCodeCol;
    locate(p);
    // Blanks the field first, since a shorter code would leave old digits standing to its right.
    for (int col = kCodeCol; col <= kCodeLastCol; ++col) put_char(p, ' ');
    put_code_bytes(p, row, kCodeCol, p.settings.printer_codes[kCodeLines[i].entry],
                   kPrinterCodeSize, kCodeStopCol);
  }
}

namespace {

enum class CodeAction : uint8_t { leave, code };

// Only Esc is bound. Any other key gets the loop's default action, code, and is looked up by its
// character.
constexpr KeyBinding<CodeAction> kKeys[] = {
    {key::esc, KeyMatch::letter, CodeAction::leave, nullptr}};

// The entry dialog of the code line whose letter ch is, if any.
void edit_line_of(PrintCore& p, uint8_t ch) {
  // Anything but a letter is dropped here, and a letter without a code line gives nullptr, so both
  // do nothing.
  const CodeLine* line = ch >= 'A' && ch <= 'Z' ? line_for_key(ch) : nullptr;
  if (!line) return;
  // P is at index 3, so its row is 13 and the dialog's top row is 14, just below the line being
  // edited.
  int row = kFirstCodeRow + static_cast<int>(line - kCodeLines);
  edit_printer_code(p, line->entry, line->label, row + 1);
  // The dialog may leave other window bounds, so the screen's own are set again for the next key.
  set_window(p, 6, 0, 19, 79);
}

}  // namespace

void edit_printer_codes(PrintCore& p) {
  ConsoleState& c = p.con;
  Keeper saved(p, keep::screen | keep::locate);
  set_window(p, 6, 0, 19, 79);
  c.cur_attr = p.settings.normal_attr;
  open_window(p);
  c.cur_attr = p.con.menu_attr;
  draw_frame(p);
  c.cur_attr = p.settings.normal_attr;
  // Line returns in the text go back to win_left, so the labels line up at column 3; the window's
  // own left edge is put back right after.
  c.win_left = 3;
  put_string_at(p, 8, 3, kScreenText);
  c.win_left = 0;
  show_printer_codes(p);
  // Waits out the press that may have opened the screen, so it is not taken as one made here.
  mouse_wait_release(p);
  // Esc or the right button leaves; any other key is looked up among the code lines.
  run_screen_loop(
      p, ScreenKeys<CodeAction>{kKeys, CodeAction::code, [&p] { return p.mouse.mouse_right == 1; }},
      [] { return Turn::wait; },
      [&p](CodeAction a, uint16_t k) {
        if (a == CodeAction::leave) return false;
        edit_line_of(p, to_upper(key::chr(k)));
        return true;
      },
      [] { return false; });
  // The button that left the screen must be up before the caller polls the mouse again.
  mouse_wait_release(p);
  close_window(p);
  saved.restore();
}

void printer_code_screen(PrintCore& p) { edit_printer_codes(p); }

}  // namespace qv
