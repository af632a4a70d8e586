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
};

// Any two bytes read as one little-endian number: the step of the sequence they are
// (bits 11-12; own_step when none) and its character (bits 0-10), or for a cp437_byte
// its byte, one look-up a character.
struct TwoBytePairs {
  uint16_t pair[0x10000];
  uint32_t of(const uint8_t* in) const { return pair[in[0] | in[1] << 8]; }
  static char32_t char_of(uint32_t e) { return e & 0x7FFu; }
  static uint8_t byte_of(uint32_t e) { return static_cast<uint8_t>(e); }
  static uint8_t step_of(uint32_t e) { return static_cast<uint8_t>(e >> 11); }
  static bool is_letter(uint32_t e) { return step_of(e) >= TwoByteChars::letter; }
  static uint8_t break_of(uint32_t e) { return e >> 11 & 1u; }  // 1 after letter_breaks
};

// Built on first use (their answers come from tables made as the program starts).
const TwoByteChars& two_byte_chars();
const TwoBytePairs& two_byte_pairs();

// The character of a two-byte sequence at in[0], in[1] (in[1] readable), or 0 when the
// two bytes are no such sequence. An overlong form (C0h, C1h) gives a value below 80h,
// which step[] sends to the character's own step.
inline char32_t two_byte_sequence(const uint8_t* in) {
  uint32_t w = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8;
  if ((w & 0xC0E0u) != 0x80C0u) return 0;
  return (w & 0x1Fu) << 6 | (w >> 8 & 0x3Fu);
}

}  // namespace qv
