// The formatter on UTF-8 files: columns, not bytes, and bad bytes one column each.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "print/engine_fixture.h"
#include "support/reference_formatter.h"

namespace qv::test {
namespace {

const std::string kEnd = "\r\x0C";

struct Case {
  const char* name;
  uint16_t right;        // right margin (0: none); left margin 0, no smart join
  std::string input;     // UTF-8
  std::string utf8_out;  // the output to a UTF-8 printer
  std::string cp437_out;  // the same job to code page 437
  // What the tests' plain reference formatter covers: it has no marks or characters of
  // no width, and prints no transliteration.
  enum Reference : uint8_t { both, utf8_only, neither } reference = both;
};

std::string run(const Case& c, const char* code_page, size_t chunk = kChunkSize) {
  Engine e;
  e.p.settings.right_margin = c.right;
  e.p.settings.smart_mode = 0;
  read_as_utf8(e.p);
  std::string error;
  EXPECT_TRUE(e.p.code_page.select(code_page, error)) << error;
  return e.print(c.input, chunk);
}

const Case kCases[] = {
    {"accents count one column each", 10, "na\u00efve caf\u00e9 cr\u00e8me\n",
     "na\u00efve caf\u00e9\r\ncr\u00e8me\r\n" + kEnd, "na\x8Bve caf\x82\r\ncr\x8Ame\r\n" + kEnd},
    {"Greek and Cyrillic words break at blanks, never inside", 20,
     "\u03b1\u03b2\u03b3\u03b4\u03b5 \u0416\u0438\u0437\u043d\u044c \u0441\u043b\u043e\u0432\u043e "
     "\u0434\u0440\u0443\u0433\u043e\u0435\n",
     "\u03b1\u03b2\u03b3\u03b4\u03b5 \u0416\u0438\u0437\u043d\u044c \u0441\u043b\u043e\u0432\u043e"
     "\r\n\u0434\u0440\u0443\u0433\u043e\u0435\r\n" + kEnd,
     // iconv's transliteration where it keeps the columns (Zhe would take two)
     "\xE0vg\xEB\xEE ?izn` slovo\r\ndrugoe\r\n" + kEnd, Case::utf8_only},
    {"CJK takes two columns and breaks between characters", 10,
     "ab\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587\n",
     "ab\u4e2d\u6587\u4e2d\u6587\r\n\u4e2d\u6587\r\n" + kEnd, "ab????????\r\n????\r\n" + kEnd},
    {"a wide character that would cross the margin starts the next line", 5,
     "abcd\u4e2dx\n", "abcd\r\n\u4e2dx\r\n" + kEnd, "abcd\r\n??x\r\n" + kEnd},
    {"an emoji is wide", 3, "a\U0001F600b\n", "a\U0001F600\r\nb\r\n" + kEnd, "a??\r\nb\r\n" + kEnd},
    {"a mark composes with its base", 0, "e\u0301t\u00e9\n", "\u00e9t\u00e9\r\n" + kEnd,
     "\x82t\x82\r\n" + kEnd, Case::neither},
    {"a letter and its mark break as the one character they make", 20,
     "abcd efghijklmnn\u0303n\u0303n\u0303n\u0303n\u0303n\u0303\n",
     "abcd efghijklmn\u00f1\u00f1\u00f1\u00f1\u00f1\r\n\u00f1\r\n" + kEnd,
     "abcd efghijklmn\xA4\xA4\xA4\xA4\xA4\r\n\xA4\r\n" + kEnd},
    {"... as the character itself does", 20, "abcd efghijklmn\u00f1\u00f1\u00f1\u00f1\u00f1\u00f1\n",
     "abcd efghijklmn\u00f1\u00f1\u00f1\u00f1\u00f1\r\n\u00f1\r\n" + kEnd,
     "abcd efghijklmn\xA4\xA4\xA4\xA4\xA4\r\n\xA4\r\n" + kEnd},
    {"a mark that composes to nothing stays with its base", 4,
     "x\u0301x\u0301x\u0301x\u0301x\u0301\n",
     "x\u0301x\u0301x\u0301x\u0301\r\nx\u0301\r\n" + kEnd, "xxxx\r\nx\r\n" + kEnd, Case::neither},
    {"a mark at a line's start takes a column", 0, "\u0301a\n", "\u0301a\r\n" + kEnd,
     "?a\r\n" + kEnd, Case::neither},
    {"letters beyond code page 437 among its own, marks composed and kept", 20,
     "\u0438\u0306\u0436 \u03b1\u03bb\u03c6\u03b1, \u0436\u00e9,\u0436 \u044f\u044f\u044f "
     "\u0436\u0301\u0302\u044f\u044f\n",
     "\u0439\u0436 \u03b1\u03bb\u03c6\u03b1, \u0436\u00e9,\u0436 \u044f\u044f\u044f\r\n"
     "\u0436\u0301\u0302\u044f\u044f\r\n" + kEnd,
     "j? \xE0l\xED\xE0, ?\x82,? ???\r\n???\r\n" + kEnd, Case::neither},
    {"a word without a break point is cut at the margin", 20,
     "\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436"
     "\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\n",
     "\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436\u0436"
     "\u0436\u0436\u0436\u0436\u0436\u0436\r\n\u0436\u0436\r\n" + kEnd,
     "????????????????????\r\n??\r\n" + kEnd},
    {"a tab after a wide character counts its columns", 0, "\u4e2d\tA\n",
     "\u4e2d      A\r\n" + kEnd, "??      A\r\n" + kEnd},
    {"zero-width characters take no column", 4, "ab\u200bcd\u200bef\n",
     "ab\u200bcd\u200b\r\nef\r\n" + kEnd, "abcd\r\nef\r\n" + kEnd, Case::neither},
    {"the house is code page 437's 7Fh, as the transcoding has it", 0, "a\u2302b\n",
     "a\u2302b\r\n" + kEnd, "a\x7F" "b\r\n" + kEnd},
    {"the no-break space is a blank that does not break", 0, "a\u00a0b\n", "a\u00a0b\r\n" + kEnd,
     "a\xFF" "b\r\n" + kEnd},
    {"a byte-order mark is skipped at the start only", 0, "\xEF\xBB\xBFx\xEF\xBB\xBFy\n",
     "x\uFFFDy\r\n" + kEnd, "x?y\r\n" + kEnd},
};

TEST(EngineUtf8, ColumnsAndWrapRules) {
  for (const Case& c : kCases) {
    EXPECT_EQ(visible(run(c, "utf-8")), visible(c.utf8_out)) << c.name;
    EXPECT_EQ(visible(run(c, "437")), visible(c.cp437_out)) << c.name;
  }
}

// The reference formatter the fuzz target checks the fast one against decodes UTF-8 on
// its own: it gives the same bytes for the cases it covers (it stops at the carriage
// return after the file).
TEST(EngineUtf8, TheReferenceGivesTheCasesBytes) {
  for (const Case& c : kCases) {
    if (c.reference == Case::neither) continue;
    Engine e;
    e.p.settings.right_margin = c.right;
    e.p.settings.smart_mode = 0;
    for (bool utf8_printer : {true, false}) {
      if (!utf8_printer && c.reference == Case::utf8_only) continue;
      std::string want = utf8_printer ? c.utf8_out : c.cp437_out;
      want.pop_back();  // the form feed after the file
      ReferenceFormatter ref(e.p.settings, {e.p.job.margin_known, e.p.job.common_margin}, {true, utf8_printer});
      EXPECT_EQ(visible(ref.format(c.input)), visible(want)) << c.name << (utf8_printer ? " to UTF-8" : " to 437");
    }
  }
}

// A chunk edge inside a character changes nothing.
TEST(EngineUtf8, ChunkEdgesInsideACharacterChangeNothing) {
  for (const Case& c : kCases)
    for (size_t chunk : {1, 2, 3, 5})
      EXPECT_EQ(visible(run(c, "utf-8", chunk)), visible(c.utf8_out)) << c.name << " chunk " << chunk;
}

// The line rules (joined lines, dropped blank lines) see a mark or a letter beyond code
// page 437 as text, however the file is read in chunks: a line that prints something is
// no blank line.
TEST(EngineUtf8, LineRulesSeeCharactersBeyondCodePage437AsText) {
  struct {
    const char* name;
    uint8_t print_mode;
    bool lf_strip;
    std::string input, utf8_out;
  } const cases[] = {
      {"letters after a mark on a joined line", 1, true, "a\n\u031f\u0416\u0416\n",
       "a \u031f\u0416\u0416 " + kEnd},
      {"letters after a mark on a joined line, then a paragraph", 1, true,
       "a\n\u031f\u0416\u0416\n\nb\n", "a \u031f\u0416\u0416\r\n\r\nb " + kEnd},
      {"a line of only a mark is no blank line", 3, false, "a\n\u0301\n\nb\n",
       "a\r\n\u0301\r\nb\r\n" + kEnd},
      {"a line of only a wide character is no blank line", 3, false, "a\n\u4e2d\n\nb\n",
       "a\r\n\u4e2d\r\nb\r\n" + kEnd},
  };
  for (const auto& c : cases) {
    for (size_t chunk : {size_t{1}, size_t{3}, static_cast<size_t>(kChunkSize)}) {
      Engine e;
      e.p.settings.print_mode = c.print_mode;
      e.p.settings.lf_strip = c.lf_strip;
      e.p.settings.smart_mode = 0;
      e.p.settings.right_margin = 0;
      read_as_utf8(e.p);
      std::string error;
      EXPECT_TRUE(e.p.code_page.select("utf-8", error)) << error;
      EXPECT_EQ(visible(e.print(c.input, chunk)), visible(c.utf8_out)) << c.name << " chunk " << chunk;
    }
  }
}

// Every byte that is no part of a character is one column: '?' in a code page, U+FFFD in
// UTF-8; nothing is dropped, also when the file ends inside a sequence.
TEST(EngineUtf8, BadBytesAreOneColumnEach) {
  struct {
    const char* name;
    std::string input, cp437_out;
  } const cases[] = {
      {"lone continuation", "a\x80z\n", "a?z\r\n"},
      {"overlong", "\xC0\xAFz\n", "??z\r\n"},
      {"surrogate", "\xED\xA0\x80z\n", "???z\r\n"},
      {"past U+10FFFF", "\xF4\x90\x80\x80z\n", "????z\r\n"},
      {"cut by a line end", "\xE2\x94\nz\n", "??\r\nz\r\n"},
      {"cut by the end of the file", "ab\xF0\x9F\x98", "ab???"},
      {"cut by the end of the file after a vector's worth", "abcdefghijklmnopqrstuvwxyz012345\xC3",
       "abcdefghijklmnopqrstuvwxyz012345?"},
  };
  for (const auto& c : cases) {
    for (size_t chunk : {size_t{1}, size_t{2}, static_cast<size_t>(kChunkSize)}) {
      Case k{c.name, 0, c.input, "", ""};
      std::string cp = run(k, "437", chunk);
      EXPECT_EQ(visible(cp), visible(c.cp437_out + kEnd)) << c.name << " chunk " << chunk;
      std::string u = run(k, "utf-8", chunk);
      std::string want;
      for (char ch : c.cp437_out) want += ch == '?' ? std::string("\uFFFD") : std::string(1, ch);
      EXPECT_EQ(visible(u), visible(want + kEnd)) << c.name << " chunk " << chunk;
    }
  }
}

// Another code page: what it has, its bytes; what it lacks, a transliteration of the
// same columns or '?'.
TEST(EngineUtf8, Cp850GetsItsOwnBytes) {
  Case c{"cp850", 0, "\u00c3o \u00e9t\u00e9 \u2500\u2500 \u0416 \u4e2d\n", "", ""};
  EXPECT_EQ(visible(run(c, "cp850")), visible("\xC7o \x82t\x82 \xC4\xC4 ? ??\r\n" + kEnd));
}

}  // namespace
}  // namespace qv::test
