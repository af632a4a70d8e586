// Translation of IBM line-drawing characters through the user's box table.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

// Bytes below 7Fh come back unchanged; others give an entry of the 12-byte table.
uint8_t box_translate(const uint8_t* box_table, uint8_t c);
uint8_t box_translate(const PrintCore& p, uint8_t c);  // the settings' box_table
// Table entry (0-11) for a byte from 7Fh up; -1 below 7Fh.
int box_entry(uint8_t c);

}  // namespace qv
