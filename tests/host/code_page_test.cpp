#include "host/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

std::string enc(CodePage& cp, char32_t c, int columns) {
  uint8_t out[CodePage::kMaxBytes];
  int n = cp.encode(c, columns, out);
  return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n));
}

std::string from437(const CodePage& cp, uint8_t b) {
  uint8_t out[CodePage::kMaxBytes];
  int n = cp.from_cp437(b, out);
  return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n));
}

TEST(CodePage, Cp437KeepsItsBytesAndGivesEachLackingColumnAQuestionMark) {
  CodePage cp;
  EXPECT_TRUE(cp.is_cp437());
  for (int b = 0; b < 256; ++b) EXPECT_EQ(from437(cp, static_cast<uint8_t>(b)), std::string(1, static_cast<char>(b)));
  EXPECT_EQ(enc(cp, 0xE9, 1), "\x82");     // é
  EXPECT_EQ(enc(cp, 0x250C, 1), "\xDA");   // ┌
  EXPECT_EQ(enc(cp, 0x201C, 1), "\"");     // “ transliterated in one column
  EXPECT_EQ(enc(cp, 0x416, 1), "?");       // Cyrillic: no letter of one column
  EXPECT_EQ(enc(cp, 0x4E2D, 2), "??");     // wide: a '?' a column
  EXPECT_EQ(enc(cp, 0x20AC, 1), "?");      // "EUR" would move the layout
  EXPECT_EQ(enc(cp, 0x263A, 1), "?");      // a glyph of a control byte is never that byte
  EXPECT_EQ(enc(cp, 0x0301, 0), "");       // a mark without a column
  EXPECT_EQ(enc(cp, 0x0085, 1), "?");      // a C1 control
}

TEST(CodePage, Utf8GivesTheCharactersAndCodePage437TextAsItsCharacters) {
  CodePage cp;
  std::string error;
  ASSERT_TRUE(cp.select("UTF-8", error));
  EXPECT_TRUE(cp.is_utf8());
  EXPECT_EQ(enc(cp, 0x416, 1), "\xD0\x96");
  EXPECT_EQ(enc(cp, 0x0301, 0), "\xCC\x81");
  EXPECT_EQ(enc(cp, 0x0085, 1), "\xEF\xBF\xBD");
  EXPECT_EQ(from437(cp, 0x82), "\xC3\xA9");
  EXPECT_EQ(from437(cp, 0xC4), "\xE2\x94\x80");
  EXPECT_EQ(from437(cp, 0x1B), "\x1B");  // a printer code's control byte passes
  EXPECT_EQ(from437(cp, 'A'), "A");
}

TEST(CodePage, OtherCodePagesComeFromIconv) {
  CodePage cp;
  std::string error;
  ASSERT_TRUE(cp.select("cp850", error)) << error;
  EXPECT_EQ(enc(cp, 0xE9, 1), "\x82");    // é is where code page 437 has it
  EXPECT_EQ(enc(cp, 0xC3, 1), "\xC7");    // Ã, which code page 437 lacks
  EXPECT_EQ(from437(cp, 0xC4), "\xC4");   // ─ is at C4h in both
  EXPECT_EQ(from437(cp, 0xE0).size(), 1u);  // α, which code page 850 lacks: one column
  ASSERT_TRUE(cp.select("iso-8859-15", error)) << error;
  EXPECT_EQ(enc(cp, 0x20AC, 1), "\xA4");
  EXPECT_EQ(from437(cp, 0x82), "\xE9");
  ASSERT_TRUE(cp.select("cp1252", error)) << error;
  EXPECT_EQ(enc(cp, 0x201C, 1), "\x93");
}

TEST(CodePage, RefusesUnknownAndMultiByteNamesAndKeepsTheOldOne) {
  CodePage cp;
  std::string error;
  EXPECT_FALSE(cp.select("no-such-code-page", error));
  EXPECT_NE(error.find("no-such-code-page"), std::string::npos);
  EXPECT_FALSE(cp.select("SHIFT_JIS", error));
  EXPECT_FALSE(cp.select("UTF-16", error));
  EXPECT_TRUE(cp.is_cp437());
  EXPECT_EQ(cp.name(), "437");
}

}  // namespace
}  // namespace qv
