// Code page 437 glyphs for a terminal: the Unicode character of every byte, and the
// closest ASCII or VT100 line-drawing letter where no Unicode can be shown.
#pragma once

#include <cstdint>

namespace qv {

// The Unicode character a PC shows for the byte; 00h shows as a blank.
char32_t cp437_to_unicode(uint8_t c);
// The closest printable ASCII character (20h to 7Eh).
char cp437_to_ascii(uint8_t c);
// The VT100 alternate-character-set letter that draws the byte ('q' horizontal line,
// 'x' vertical, 'l' top-left corner, ...), or 0 when the set has nothing close.
char cp437_line_letter(uint8_t c);
// The byte whose glyph is the character, or -1; used to take typed non-ASCII text.
int unicode_to_cp437(char32_t u);
// The byte from 80h up whose glyph is the character, or -1; a table look-up.
int unicode_to_cp437_high(char32_t u);

}  // namespace qv
