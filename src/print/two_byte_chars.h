// What a character of two UTF-8 bytes (U+0080 to U+07FF: Latin, Greek, Cyrillic,
// Hebrew, Arabic ...) is to the formatter, looked up once: most text beyond ASCII lies
// here, and a look-up a character is what keeps such text near the speed of ASCII.
#pragma once

#include <cstdint>

namespace qv {

struct TwoByteChars {
  static constexpr char32_t kLimit = 0x800;
  enum Step : uint8_t {
    own_step,       // a mark, the no-break space: the character's own step
    cp437_byte,     // code page 437 has it: byte[c] takes the byte path
    letter,         // one column beyond code page 437, no break after it
    letter_breaks,  // the same, a line may break after it (step & 1: the break class)
  };
  uint8_t step[kLimit];
  uint8_t byte[kLimit];
  // Any two bytes read as one little-endian number: the character of the sequence
  // (bits 0-10, 0 when they are none) and its step (bits 11-12), one look-up a letter.
  uint16_t pair[0x10000];
  uint32_t pair_of(const uint8_t* in) const { return pair[in[0] | in[1] << 8]; }
  static char32_t pair_char(uint32_t e) { return e & 0x7FFu; }
  static uint8_t pair_step(uint32_t e) { return static_cast<uint8_t>(e >> 11); }
  static bool pair_is_letter(uint32_t e) { return pair_step(e) >= letter; }
  static uint8_t pair_break(uint32_t e) { return e >> 11 & 1u; }  // 1 after a letter_breaks
};

// Built on first use (its answers come from tables made as the program starts).
const TwoByteChars& two_byte_chars();

// The character of a two-byte sequence at in[0], in[1] (in[1] readable), or 0 when the
// two bytes are no such sequence. An overlong form (C0h, C1h) gives a value below 80h,
// which step[] sends to the character's own step.
inline char32_t two_byte_sequence(const uint8_t* in) {
  uint32_t w = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8;
  if ((w & 0xC0E0u) != 0x80C0u) return 0;
  return (w & 0x1Fu) << 6 | (w >> 8 & 0x3Fu);
}

}  // namespace qv
