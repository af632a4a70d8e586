// UTF-8 text: which encoding a file is read in, a decoder that carries a cut sequence
// from one chunk to the next, and the columns a character takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// How a text file's bytes are read: decided per file (automatic), or forced.
enum class TextEncoding : uint8_t { automatic, cp437, utf8 };

// "auto", "cp437" or "utf-8" (also "utf8", any case); false for anything else.
bool parse_text_encoding(std::string_view name, TextEncoding& out);
// The names parse_text_encoding takes, for messages.
constexpr const char* kTextEncodingNames = "auto, cp437 or utf-8";
// QUORVANIX_ENCODING, when set, into out; false with a one-line error for a bad value.
bool text_encoding_from_environment(TextEncoding& out, std::string& error);

// The character shown for bytes that are not valid UTF-8, one for each such byte.
constexpr char32_t kReplacement = 0xFFFD;

// A streaming UTF-8 decoder. Every byte gives either part of a character or, when it
// cannot belong to one, a replacement character of its own: a lone continuation byte,
// an overlong form, a surrogate, a code point past U+10FFFF and a sequence cut short
// give one U+FFFD per byte, so nothing is dropped and nothing is taken twice.
struct Utf8Decoder {
  uint8_t held[4] = {};  // the bytes of the sequence read so far
  uint8_t held_count = 0;
  uint8_t need = 0;  // its length
  uint32_t value = 0;
  uint8_t low = 0x80, high = 0xBF;  // the range its next byte must be in
  uint32_t bad = 0;  // bytes given as U+FFFD so far

  // Feeds one byte. Writes the characters it completes (at most four) to out and
  // returns how many; the held bytes of a broken sequence come out as U+FFFD first.
  int feed(uint8_t b, char32_t* out);
  // The end of the text: each held byte as U+FFFD (at most three).
  int finish(char32_t* out);
  bool pending() const { return held_count != 0; }
};

// Columns a character takes: 0 for combining marks and other zero-width characters, 2
// for East Asian wide and fullwidth ones, 1 otherwise (also for unassigned and private
// code points, and for controls beyond ASCII, which show as a replacement).
int char_columns(char32_t c);
// The columns of a run of UTF-8 text without controls: each byte that is no part of a
// character one, as it prints; carriage returns are skipped.
uint32_t text_columns(const uint8_t* data, uint32_t count);

// Whether a line may break after the character (for characters beyond code page 437):
// not inside a word of letters, digits or marks, anywhere else.
bool char_breaks_after(char32_t c);
// Whether the character is shown as itself; C1 controls and other format characters
// that would move the printer's or the terminal's state are not.
bool char_printable(char32_t c);

// The one character a base and a combining mark compose to (é from e and U+0301), or 0.
char32_t compose_pair(char32_t base, char32_t mark);

// Appends the UTF-8 bytes of c (one to four) to out; returns the count.
int encode_utf8(char32_t c, uint8_t* out);

// Watches the first bytes of a file (feed them in any pieces) and says whether they
// are UTF-8: valid, with at least one multi-byte sequence, or starting with the
// byte-order mark. A sequence cut by the end of what was seen counts as valid.
class EncodingSniffer {
 public:
  static constexpr uint32_t kLimit = 64 * 1024;  // bytes looked at
  void feed(const uint8_t* data, uint32_t count);
  bool done() const { return invalid_ || seen_ >= kLimit; }
  bool utf8() const { return bom_ || (!invalid_ && multi_byte_); }
  bool has_bom() const { return bom_; }

 private:
  Utf8Decoder dec_;
  uint32_t seen_ = 0, bom_run_ = 0;
  bool invalid_ = false, multi_byte_ = false, bom_ = false;
};

// The UTF-8 byte-order mark.
constexpr uint8_t kUtf8Bom[3] = {0xEF, 0xBB, 0xBF};
constexpr char32_t kBomChar = 0xFEFF;

}  // namespace qv
