/*
 * Checks the UTF-8 text helpers against fixed byte strings: decoding, encoding, column widths,
 * word breaks, encoding detection and encoding names. Decoder input goes in byte by byte, and
 * whatever is still held at the end comes out through finish. The encoder is checked by passing
 * its bytes back through that same decode path.
 */
#include "host/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Feeds one byte at a time and gathers the 0 to 4 characters each call yields. The finish call is
// needed for a sequence cut by the end of the input: its held bytes come out only there.
std::vector<char32_t> decode(const std::string& bytes) {
  Utf8Decoder d;
  std::vector<char32_t> got;
  // Four slots cover the worst case: three held bytes of a cut four-byte sequence turn into three
  // replacements, and the byte that cut it may add its own character.
  char32_t out[4];
  for (size_t i = 0; i < bytes.size(); ++i) {
    int n = d.feed(static_cast<uint8_t>(bytes[i]), out);
    got.insert(got.end(), out, out + n);
  }
  int n = d.finish(out);
  got.insert(got.end(), out, out + n);
  return got;
}

constexpr char32_t R = kReplacement;

struct DecodeCase {
  const char* what;
  // Built from a literal, so a case containing a zero byte would end there.
  std::string bytes;
  std::vector<char32_t> chars;
};

// Replacements are counted per byte, not per sequence: F4 90 80 80 would be 0x110000, one past the
// highest code point, and gives four. A byte that cuts a sequence is still decoded itself, so E2
// C3 A9 gives one replacement and then 0xE9.
TEST(Utf8Decoder, GivesEachBadByteOneReplacementAndKeepsWhatFollows) {
  const DecodeCase cases[] = {
      {"ascii", "Az", {'A', 'z'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x94\x8C", {0x250C}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"highest", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
      {"lone continuation", "a\x80z", {'a', R, 'z'}},
      {"overlong two", "\xC0\x80", {R, R}},
      {"overlong three", "\xE0\x80\x80", {R, R, R}},
      {"surrogate", "\xED\xA0\x80", {R, R, R}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
      {"F5 and up", "\xF5\xFF", {R, R}},
      {"cut by a letter", "\xE2\x94z", {R, R, 'z'}},
      {"cut by a new lead", "\xE2\xC3\xA9", {R, 0xE9}},
      {"cut by the end", "ab\xF0\x9F\x98", {'a', 'b', R, R, R}},
  };
  for (const DecodeCase& c : cases) EXPECT_EQ(decode(c.bytes), c.chars) << c.what;
}

// A chunk edge may fall anywhere: the held bytes carry over and the characters are the
// same however the bytes are cut.
TEST(Utf8Decoder, CarriesACutSequenceOverAChunkEdge) {
  std::string text = "\xC3\xA9\xE2\x94\x8C\xF0\x9F\x98\x80\x80x\xE2\x94";
  std::vector<char32_t> whole = decode(text);
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    Utf8Decoder d;
    std::vector<char32_t> got;
    char32_t out[4];
    for (size_t i = 0; i < text.size(); ++i) {
      int n = d.feed(static_cast<uint8_t>(text[i]), out);
      got.insert(got.end(), out, out + n);
      // After 1, 4 and 7 bytes the input stands inside the two-, three- and four-byte sequence
      // respectively, so the decoder must report held bytes.
      if (i + 1 == cut && (cut == 1 || cut == 4 || cut == 7)) {
        EXPECT_TRUE(d.pending()) << cut;
      }
    }
    int n = d.finish(out);
    got.insert(got.end(), out, out + n);
    EXPECT_EQ(got, whole) << "cut at " << cut;
  }
}

TEST(CharColumns, WidthsFollowTheUnicodeTables) {
  struct {
    char32_t c;
    int columns;
  } const cases[] = {
      {'a', 1},     {0xE9, 1},    {0x3B1, 1},    {0x416, 1},  // é, Greek alpha, Cyrillic Zhe
      {0x2500, 1},  {0x4E2D, 2},  {0xFF21, 2},   {0xAC00, 2},  // box line, CJK, fullwidth A, Hangul
      {0x1F600, 2}, {0x0301, 0},  {0x200B, 0},   {0x200D, 0},  // emoji, acute, zero-width space, ZWJ
      {0x0085, 1},  {0xFEFF, 1},  {0xE000, 1},   {0x0378, 1},  // C1 control, stray BOM, private, unassigned
  };
  // The cast makes a failure show the code point as a hex number.
  for (const auto& c : cases) EXPECT_EQ(char_columns(c.c), c.columns) << std::hex << static_cast<uint32_t>(c.c);
}

TEST(CharBreaks, WordsOfLettersHoldTogetherWideTextBreaksAnywhere) {
  EXPECT_FALSE(char_breaks_after(0x416));   // Cyrillic letter
  EXPECT_FALSE(char_breaks_after(0x0301));  // a mark stays with its word
  EXPECT_FALSE(char_breaks_after(0x0663));  // Arabic-Indic digit
  EXPECT_TRUE(char_breaks_after(0x4E2D));   // CJK
  EXPECT_TRUE(char_breaks_after(0x2014));   // em dash
  EXPECT_TRUE(char_breaks_after(0x3002));   // ideographic full stop
  // Both have a width of 1 in the table above yet are not printable, so width does not tell
  // whether a character can be shown.
  EXPECT_FALSE(char_printable(0x0085));
  EXPECT_FALSE(char_printable(0xFEFF));
  EXPECT_TRUE(char_printable(0x20AC));
}

TEST(EncodeUtf8, RoundTripsThroughTheDecoder) {
  // Includes both sides of the step from two to three bytes (0x7FF, 0x800), the first four-byte
  // value and the highest code point.
  for (char32_t c : {char32_t{0x41}, char32_t{0xE9}, char32_t{0x7FF}, char32_t{0x800},
                     char32_t{0xFFFD}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
    uint8_t b[4];
    int n = encode_utf8(c, b);
    EXPECT_EQ(decode(std::string(reinterpret_cast<char*>(b), static_cast<size_t>(n))),
              std::vector<char32_t>{c});
  }
}

bool sniff(const std::string& bytes) {
  EncodingSniffer s;
  s.feed(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
  return s.utf8();
}

TEST(EncodingSniffer, TakesUtf8OnlyWhenValidWithAMultiByteSequenceOrABom) {
  EXPECT_FALSE(sniff("plain ASCII\r\n"));
  EXPECT_TRUE(sniff("Caf\xC3\xA9"));
  EXPECT_FALSE(sniff("Caf\x82 cr\x8Ame"));  // code page 437
  // One invalid byte outweighs the valid sequence before it.
  EXPECT_FALSE(sniff("Caf\xC3\xA9 and \x82"));
  EXPECT_TRUE(sniff("\xEF\xBB\xBFplain"));
  EXPECT_FALSE(sniff("\xEF\xBBx"));  // the start of a byte-order mark, cut: invalid
  EXPECT_TRUE(sniff("caf\xC3\xA9 \xE2\x94"));  // cut by the end of what was seen
  // Invalid bytes past the first 64 KiB do not count.
  std::string big = "\xC3\xA9" + std::string(EncodingSniffer::kLimit, 'a') + "\x82";
  EXPECT_TRUE(sniff(big));
  // Here the only multi-byte sequence starts right at the limit, so just ASCII is seen.
  std::string late = std::string(EncodingSniffer::kLimit, 'a') + "\xC3\xA9";
  EXPECT_FALSE(sniff(late));
}

TEST(TextEncodingName, TakesTheThreeNamesInAnyCase) {
  TextEncoding e{};
  ASSERT_TRUE(parse_text_encoding("UTF-8", e));
  EXPECT_EQ(e, TextEncoding::utf8);
  ASSERT_TRUE(parse_text_encoding("cp437", e));
  EXPECT_EQ(e, TextEncoding::cp437);
  ASSERT_TRUE(parse_text_encoding("auto", e));
  EXPECT_EQ(e, TextEncoding::automatic);
  EXPECT_FALSE(parse_text_encoding("latin1", e));
  EXPECT_FALSE(parse_text_encoding("", e));
}

}  // namespace
}  // namespace qv
