// Small drawing helpers shared by the print setup screens.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

// Draws text (with markup) at row, col in attr; cur_attr is attr afterwards.
void put_text_in(PrintCore& p, int row, int col, const char* text, uint8_t attr);
// A decimal number right-aligned in width columns with blanks for leading zeros, in
// cur_attr. zero_blank: 0 shows as blanks only. A number with more digits than the
// field shows all of them, running on to the right, so no figure is ever cut.
void put_number_field(PrintCore& p, int row, int col, uint16_t value, int width, bool zero_blank);
// Repaints the attribute of count cells from row, col (characters kept).
void recolour_run(PrintCore& p, int row, int col, int count, uint8_t attr);

}  // namespace qv
