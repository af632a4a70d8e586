// The kept line's characters out through the printer's code page, for a file read as
// UTF-8 or a printer that takes another code page than 437.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

// Appends characters [from, from + n) of the kept line to the output buffer.
void emit_cells(PrintCore& p, uint32_t from, uint32_t n);
// Whether every kept line must go through emit_cells (the printer's code page is not
// 437); a line that holds characters beyond code page 437 always does.
bool cells_need_mapping(const PrintCore& p);
// A byte of code page 437 text outside the kept line (the page header): the same map.
void out_text_byte(PrintCore& p, uint8_t b);

}  // namespace qv
