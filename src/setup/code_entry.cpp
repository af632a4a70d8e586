// The entry dialog for one printer code: up to nine decimal values, one a line.
#include "console/input.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/printer_codes.h"
#include "setup/screen_fields.h"

namespace qv {

namespace {

constexpr int kLeft = 3, kRight = 69, kTextCol = 5;
constexpr int kMaxValues = 9;  // the tenth byte is the terminator
constexpr uint8_t kTerminator = 0xFF;

void draw_dialog(PrintCore& p, const uint8_t* entry, const char* label, int top) {
  set_window(p, top, kLeft, top + 6, kRight);
  p.con.cur_attr = p.settings.highlite_attr;
  open_window(p);
  draw_frame(p);
  put_code_bytes(p, top + 1, kTextCol, entry, kMaxValues + 1, kScreenCols);
  put_string_at(p, top + 5, kTextCol, "[Enter] on blank string when done.");
  put_string_at(p, top + 6, kTextCol, "Enter 255 as 1st code to Deselect code to prn");
  put_string_at(p, top + 2, kTextCol, "Enter code #       in decimal for:  ");
  put_string(p, label);
}

// Reads one line into the number line; the cursor shows while it is typed.
void read_value_line(PrintCore& p, int top) {
  put_string_at(p, top + 3, kTextCol, "          ");
  p.con.cur_row = top + 3;
  p.con.cur_col = kTextCol;
  set_cursor(p);
  locate(p);
  show_cursor(p);
  read_line(p, p.con.number_line);
  hide_cursor(p);
}

}  // namespace

void edit_printer_code(PrintCore& p, int entry, const char* label, int top) {
  uint8_t* code = p.settings.printer_codes[entry];
  draw_dialog(p, code, label, top);
  int stored = 0;
  for (int k = 1;; ++k) {
    put_number_field(p, top + 2, 17, static_cast<uint16_t>(k), 2, false);
    if (k > kMaxValues) break;
    read_value_line(p, top);
    const uint8_t* line = p.con.number_line;
    // Esc keeps what was typed so far, as it stands.
    if (line[1] == 0xFF) {
      close_window(p);
      if (stored > 0) show_printer_codes(p);
      return;
    }
    if (line[2] == kNewLine) break;
    uint16_t value = 0;
    if (!read_number(p, value)) break;  // read_number sounded the low chime
    if (value > 255) {
      beep(p, chime::low);
      break;
    }
    code[k - 1] = static_cast<uint8_t>(value);
    ++stored;
    put_number_field(p, top + 4, kTextCol + 5 * (k - 1), value, 3, false);
  }
  close_window(p);
  if (stored > 0) {
    code[stored] = kTerminator;
    show_printer_codes(p);
  }
}

}  // namespace qv
