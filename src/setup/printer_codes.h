// The printer code screen, its entry dialog and the printer model list.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

// The printer code screen: shows the seven codes and edits one per key.
void edit_printer_codes(PrintCore& p);
// The entry dialog for one entry of the table, with its label and the dialog's top row.
void edit_printer_code(PrintCore& p, int entry, const char* label, int top);
// Writes the seven codes into the code screen's rows (columns 49 to 78).
void show_printer_codes(PrintCore& p);
// Writes an entry's bytes from row, col, 3 columns and a blank each, stopping at the
// terminator, after max_bytes, or before a number that would start at stop_col or later.
void put_code_bytes(PrintCore& p, int row, int col, const uint8_t* entry, int max_bytes,
                    int stop_col);

}  // namespace qv
