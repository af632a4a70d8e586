// Line entry inside a field of fixed width: a text longer than the field scrolls, its
// tail shown, so typing never writes over the cells beyond the field (the file list).
#pragma once

#include <cstdint>

namespace qv {

struct Core;

// Like read_line (capacity, count or FFh when cancelled, characters, 0Dh, 00h), in width
// cells from the cursor, drawn in the current colour. Enter ends, Esc or the right mouse
// button cancels, Backspace and Left rub out.
void read_line_in_field(Core& p, uint8_t* buffer, int width);

}  // namespace qv
