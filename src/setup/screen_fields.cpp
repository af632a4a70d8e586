// Drawing helpers of the print setup screens: texts in a colour, number fields, recolouring.
#include "setup/screen_fields.h"

#include "console/input.h"
#include "console/screen.h"
#include "print/print_core.h"

namespace qv {

void put_text_in(PrintCore& p, int row, int col, const char* text, uint8_t attr) {
  p.con.cur_attr = attr;
  put_string_at(p, row, col, text);
}

void put_number_field(PrintCore& p, int row, int col, uint16_t value, int width, bool zero_blank) {
  // Digits are collected lowest first; a 16-bit value has at most five, 65535, so six places are
  // enough.
  char digits[6];
  int n = 0;
  uint16_t v = value;
  // The loop runs at least once, so 0 still yields one digit.
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v = static_cast<uint16_t>(v / 10);
  } while (v != 0);
  if (value == 0 && zero_blank) n = 0;
  char text[16];
  int len = 0;
  // For 59 in width 4, n is 2: two blanks, then the stored 9, 5 are read backwards as "59". The
  // text buffer limits width to 15.
  for (int i = n; i < width; ++i) text[len++] = ' ';
  while (n > 0) text[len++] = digits[--n];
  text[len] = 0;
  put_string_at(p, row, col, text);
}

void recolour_run(PrintCore& p, int row, int col, int count, uint8_t attr) {
  mouse_hide(p);
  uint8_t* video = p.machine.video();
  // Stops at the right edge, so a long run cannot spill into the next row.
  for (int c = col; c < col + count && c < kScreenCols; ++c)
    video[(row * kScreenCols + c) * 2 + 1] = attr;
  mouse_show(p);
}

}  // namespace qv
