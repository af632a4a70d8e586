// The two-byte characters' table, from the same answers the character-by-character step
// gives, so either way a character prints the same.
#include "print/two_byte_chars.h"

#include "host/cp437.h"
#include "host/utf8_text.h"

namespace qv {

namespace {

struct Built : TwoByteChars {
  Built() : TwoByteChars() {
    for (char32_t c = 0x80; c < kLimit; ++c) {
      int b = unicode_to_cp437_high(c);
      if (b >= 0 && b < 0xFF) {  // FFh stands for the no-break space, not the dropped byte
        step[c] = cp437_byte;
        byte[c] = static_cast<uint8_t>(b);
      } else if (b < 0 && char_columns(c) == 1) {
        step[c] = char_breaks_after(c) ? letter_breaks : letter;
      }
    }
  }
};

struct BuiltPairs : TwoBytePairs {
  BuiltPairs() : TwoBytePairs() {
    const TwoByteChars& two = two_byte_chars();
    for (uint32_t w = 0; w < 0x10000; ++w) {
      uint8_t in[2] = {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)};
      char32_t c = two_byte_sequence(in);
      uint8_t step = two.step[c];
      pair[w] = static_cast<uint16_t>((step == TwoByteChars::cp437_byte ? two.byte[c] : c) | step << 11);
    }
  }
};

}  // namespace

const TwoByteChars& two_byte_chars() {
  static const Built table;
  return table;
}

const TwoBytePairs& two_byte_pairs() {
  static const BuiltPairs table;
  return table;
}

}  // namespace qv
