// The line formatter: one chunk of a text file into printer output.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

// Formats count bytes (up to a chunk) and writes the result. The unfinished last line
// is kept back for the next chunk, so chunk edges never change the output.
void format_chunk(PrintCore& p, const uint8_t* data, uint32_t count);
// End of file: writes the line kept back from the last chunk. Call it once after the
// last chunk of every file copy (before the closing carriage return and form feed).
void format_file_end(PrintCore& p);
// The effective margins of the settings (also done at the start of every chunk).
void set_effective_margins(PrintCore& p);

}  // namespace qv
