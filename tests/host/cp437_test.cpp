// The code page 437 glyph tables.
#include "host/cp437.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

// Checks four lookups: a code page 437 byte to its Unicode character, to a plain ASCII character
// or to a line-drawing letter, and a Unicode character back to its byte. Tables of chosen pairs
// pin single glyphs, and loops over the byte values check rules for the whole set. The loops count
// in int, since a uint8_t counter would wrap from 255 to 0 and never reach the end.
TEST(Cp437Test, KnownGlyphs) {
  const std::pair<uint8_t, char32_t> cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x08, U'\u25D8'}, {0x0D, U'\u266A'}, {0x1A, U'\u2192'},
      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x81, U'\u00FC'}, {0xB3, U'\u2502'},
      {0xC4, U'\u2500'}, {0xC9, U'\u2554'}, {0xCD, U'\u2550'}, {0xDA, U'\u250C'}, {0xDB, U'\u2588'},
      {0xE1, U'\u00DF'}, {0xF9, U'\u2219'}, {0xFA, U'\u00B7'}, {0xFE, U'\u25A0'},
  };
  for (auto [byte, u] : cases) EXPECT_EQ(cp437_to_unicode(byte), u) << "byte " << int(byte);
}

TEST(Cp437Test, EveryByteHasItsOwnGlyphBut00ShowsAsABlank) {
  std::map<char32_t, int> seen;
  for (int c = 0; c < 256; ++c) {
    char32_t u = cp437_to_unicode(static_cast<uint8_t>(c));
    EXPECT_GE(u, U' ') << c;
    // emplace leaves an existing entry alone, so on a repeat it->second is still the earlier byte.
    auto [it, fresh] = seen.emplace(u, c);
    if (!fresh) {
      EXPECT_TRUE(it->second == 0x00 && c == 0x20) << c << " repeats " << it->second;
    }
  }
}

TEST(Cp437Test, TypedTextMapsBackToItsByte) {
  for (int c = 1; c < 256; ++c) {
    // 0x00 and 0x20 share the blank, and one character can map back to only one byte, so both are
    // left out.
    if (c == 0x20) continue;
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(c))), c);
  }
  EXPECT_EQ(unicode_to_cp437(U'\u20AC'), -1);  // the euro sign is not in the set
}

TEST(Cp437Test, AsciiFallbackIsPrintableAndClose) {
  for (int c = 0; c < 256; ++c) {
    char a = cp437_to_ascii(static_cast<uint8_t>(c));
    EXPECT_TRUE(a >= 0x20 && a < 0x7F) << c;
    if (c >= 0x20 && c < 0x7F) {
      EXPECT_EQ(a, c);
    }
  }
  const std::pair<uint8_t, char> cases[] = {{0x00, ' '}, {0x1A, '>'}, {0x82, 'e'}, {0xB3, '|'},
                                            {0xC4, '-'}, {0xC9, '+'}, {0xDB, '#'}, {0xF9, '.'}};
  for (auto [byte, a] : cases) EXPECT_EQ(cp437_to_ascii(byte), a) << "byte " << int(byte);
}

TEST(Cp437Test, LineDrawingLetters) {
  // Single and double lines share a letter, as 0xC4 and 0xCD both give q; 0 marks a byte without
  // one, such as 0xDC.
  const std::pair<uint8_t, char> cases[] = {
      {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'}, {0xDA, 'l'}, {0xC9, 'l'}, {0xBF, 'k'},
      {0xC0, 'm'}, {0xD9, 'j'}, {0xC5, 'n'}, {0xB0, 'a'}, {0xDB, '0'}, {0x41, 0},   {0xDC, 0}};
  for (auto [byte, l] : cases) EXPECT_EQ(cp437_line_letter(byte), l) << "byte " << int(byte);
}

}  // namespace
}  // namespace qv
