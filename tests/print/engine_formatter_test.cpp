// The line formatter: byte streams for small inputs and settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "print/engine_fixture.h"
#include "support/reference_formatter.h"

namespace qv::test {
namespace {

using Setup = std::function<void(PrintCore&)>;

// Feeds short texts to the formatter through Engine::print and compares the exact bytes that come
// out. The table pairs a settings change with an input and its expected output, and two tests walk
// through it: one against the listed bytes, one with the input cut into small chunks. The tests
// after it cover what needs long input or state set by hand, such as number carries, a wrap across
// a chunk edge and the deleted left margin.
struct Case {
  const char* name;
  Setup setup;
  std::string input;
  std::string expected;
};

const std::string kEnd = "\r\x0C";  // the carriage return and form feed after a file

// Smart mode is on unless a case turns it off, and it turns the line end after a wrapped line into
// a blank. Cases about wrapping alone switch it off so that each input line end stays one.
void no_smart(PrintCore& p) { p.settings.smart_mode = 0; }

// With a left margin or line numbers the output opens with a line end, and the margin or number of
// a next line follows the last line end. That is why such results have blanks or a number just
// before kEnd.
std::vector<Case> cases() {
  return {
      {"mode 0 keeps every line", [](PrintCore&) {}, "L1\n\nL3\n\n\nL6\n",
       "L1\r\n\r\nL3\r\n\r\n\r\nL6\r\n" + kEnd},
      {"mode 1 keeps every line", [](PrintCore& p) { p.settings.print_mode = 1; },
       "L1\n\nL3\n\n\nL6\n", "L1\r\n\r\nL3\r\n\r\n\r\nL6\r\n" + kEnd},
      {"mode 2 keeps one empty line", [](PrintCore& p) { p.settings.print_mode = 2; },
       "L1\n\nL3\n\n\nL6\n", "L1\r\n\r\nL3\r\n\r\nL6\r\n" + kEnd},
      {"mode 3 drops empty lines", [](PrintCore& p) { p.settings.print_mode = 3; },
       "L1\n\nL3\n\n\nL6\n", "L1\r\nL3\r\nL6\r\n" + kEnd},
      {"a line of blanks is text, trimmed", [](PrintCore& p) { p.settings.print_mode = 3; },
       "A\n  \nB\n", "A\r\n\r\nB\r\n" + kEnd},
      {"the line after dropped empty lines is trimmed too",
       [](PrintCore& p) {
         // The three blanks before B go although two dropped lines come between: the formatter
         // must still know that it is at a line start.
         p.settings.print_mode = 3;
         p.settings.trim_leading = 1;
       },
       "A\n\n\n   B\n  C\n", "A\r\nB\r\nC\r\n" + kEnd},
      {"the margin is deleted after dropped empty lines",
       [](PrintCore& p) {
         p.settings.print_mode = 2;
         p.settings.delete_left_margin = 1;
         // Set by hand, as print does not run the inspection that otherwise finds these values. B
         // loses two of its four blanks.
         p.job.margin_known = true;
         p.job.common_margin = 2;
       },
       "x\n  A\n\n\n\n    B\n", "x\r\nA\r\n\r\n  B\r\n" + kEnd},
      {"carriage returns and FFh are dropped", [](PrintCore&) {},
       "a\r\nb\xFF"
       "c\r\n",
       "a\r\nbc\r\n" + kEnd},
      {"tab at line start", [](PrintCore&) {}, "\tA\n", "        A\r\n" + kEnd},
      {"tab after two", [](PrintCore&) {}, "ab\tA\n", "ab      A\r\n" + kEnd},
      {"tab after seven", [](PrintCore&) {}, "abcdefg\tA\n", "abcdefg A\r\n" + kEnd},
      {"tab after eight", [](PrintCore&) {}, "abcdefgh\tA\n", "abcdefgh        A\r\n" + kEnd},
      {"tab stops count from the left margin", [](PrintCore& p) { p.settings.left_margin = 3; },
       "ab\tA\n", "\r\n   ab      A\r\n   " + kEnd},
      {"left margin: leading line end, blanks kept",
       [](PrintCore& p) { p.settings.left_margin = 4; }, "ab \ncd\n",
       "\r\n    ab \r\n    cd\r\n    " + kEnd},
      {"wrap at blanks within the margins",
       [](PrintCore& p) {
         // Margins 5 and 20 leave 15 columns, which "The quick brown" fills exactly; the blank
         // after it is dropped at the break.
         p.settings.left_margin = 5;
         p.settings.right_margin = 20;
         no_smart(p);
       },
       "The quick brown fox jumps over the lazy dog\n",
       "\r\n     The quick brown\r\n     fox jumps over\r\n     the lazy dog\r\n     " + kEnd},
      {"wrap after the last break character that fits",
       [](PrintCore& p) {
         // In 15 columns "aaaa,bbbb.cccc-" just fits, so the hyphen is the last usable break and
         // stays on its line.
         p.settings.left_margin = 5;
         p.settings.right_margin = 20;
         no_smart(p);
       },
       "aaaa,bbbb.cccc-dddd_eeee\n", "\r\n     aaaa,bbbb.cccc-\r\n     dddd_eeee\r\n     " + kEnd},
      {"the look-back reaches the line's second character, not its first",
       [](PrintCore& p) {
         // There are 20 columns. In the first line the comma is the second character and serves as
         // a break. In the second line it is the first character, so the line is cut after the
         // comma and 19 letters, and 6 letters are left.
         p.settings.left_margin = 10;
         p.settings.right_margin = 30;
         no_smart(p);
       },
       "a," + std::string(25, 'b') + "\n," + std::string(25, 'b') + "\n",
       "\r\n          a,\r\n          " + std::string(20, 'b') + "\r\n          bbbbb\r\n" +
           "          ," + std::string(19, 'b') + "\r\n          bbbbbb\r\n          " + kEnd},
      {"a line may end after a brace or any byte from 7Bh up",
       [](PrintCore& p) {
         // The second line holds two such bytes, ~ and 82h, and breaks after the later one.
         p.settings.right_margin = 20;
         no_smart(p);
       },
       "aaa{" + std::string(20, 'b') + "\ncc~\x82" + std::string(20, 'd') + "\n",
       "aaa{\r\n" + std::string(20, 'b') + "\r\ncc~\x82\r\n" + std::string(20, 'd') + "\r\n" +
           kEnd},
      {"compressed: tab stops still count from the left margin",
       [](PrintCore& p) {
         p.settings.compress_on = 1;
         // After one margin blank and the a, the print position is 2. The next tab stop lies at
         // left_margin 4, so the tab gives two blanks; counted from the compressed margin it would
         // give seven.
         p.settings.left_margin = 4;
         p.settings.compress_left_margin = 1;
         p.settings.compress_right_margin = 132;
       },
       "a\tb\n", "\r\n a  b\r\n " + kEnd},
      {"smart mode joins wrapped paragraphs", [](PrintCore& p) { p.settings.right_margin = 30; },
       "aaa bbb ccc ddd eee fff ggg hhh iii\njjj kkk lll mmm nnn ooo ppp qqq rrr\n\nsss\n",
       "aaa bbb ccc ddd eee fff ggg\r\nhhh iii jjj kkk lll mmm nnn\r\nooo ppp qqq rrr\r\nsss\r\n" +
           kEnd},
      {"smart mode off keeps the line ends",
       [](PrintCore& p) {
         // The text wraps before hhh, which would end at column 31. The line end after iii then
         // stays, where smart mode would join jjj to it.
         p.settings.right_margin = 30;
         no_smart(p);
       },
       "aaa bbb ccc ddd eee fff ggg hhh iii\njjj\n",
       "aaa bbb ccc ddd eee fff ggg\r\nhhh iii\r\njjj\r\n" + kEnd},
      {"line feed strip joins lines", [](PrintCore& p) { p.settings.lf_strip = 1; },
       "one\ntwo\n\nthree\n", "one two\r\n\r\nthree " + kEnd},
      {"line feed strip: two empty lines give three", [](PrintCore& p) { p.settings.lf_strip = 1; },
       "one\n\n\nthree\n", "one\r\n\r\n\r\n\r\nthree " + kEnd},
      {"filter drops control bytes", [](PrintCore& p) { p.settings.filter_on = 1; },
       "a\x01"
       "b\x07"
       "c\x1B"
       "d\te\n",
       "abcd    e\r\n" + kEnd},
      {"control bytes pass without the filter", [](PrintCore&) {},
       "a\x01"
       "b\x1B"
       "c\td\n",
       "a\x01"
       "b\x1B"
       "c   d\r\n" +
           kEnd},
      {"box mode translates", [](PrintCore& p) { p.settings.box_mode = 1; },
       "\xDA\xC4\xBF\n\xB3\x82\xB3\n", "+-+\r\n|#|\r\n" + kEnd},
      {"line numbers, empty line without its space",
       [](PrintCore& p) { p.settings.line_numbers_on = 1; }, "ab\n\ncd\n",
       "\r\n    1 ab\r\n    2\r\n    3 cd\r\n    4 " + kEnd},
      {"line numbers with a left margin keep the space",
       [](PrintCore& p) {
         p.settings.line_numbers_on = 1;
         p.settings.left_margin = 2;
       },
       "ab\n\n", "\r\n      1 ab\r\n      2 \r\n      3 " + kEnd},
      {"trim leading blanks", [](PrintCore& p) { p.settings.trim_leading = 1; }, "  a\n\t b\n",
       "a\r\nb\r\n" + kEnd},
      {"word with no break point breaks at the margin",
       [](PrintCore& p) {
         // With no blank to go back to, 45 letters are cut into 20, 20 and 5.
         p.settings.right_margin = 20;
         no_smart(p);
       },
       std::string(45, 'x') + "\n",
       std::string(20, 'x') + "\r\n" + std::string(20, 'x') + "\r\n" + std::string(5, 'x') +
           "\r\n" + kEnd},
      {"right margin below 20 breaks hard",
       [](PrintCore& p) {
         // The number and its blank use 6 of the 25 columns. That leaves 19, too few for a break
         // at a blank, so the line is cut inside the last word after 19 characters.
         p.settings.right_margin = 25;
         p.settings.line_numbers_on = 1;
         no_smart(p);
       },
       "aaaaa bbbbb ccccc ddddd\n", "\r\n    1 aaaaa bbbbb ccccc d\r\n    2 dddd\r\n    3 " + kEnd},
      {"a tab beyond the margin ends the line",
       [](PrintCore& p) {
         // After 16 letters the next tab stop is column 24, beyond the margin of 20. The tab
         // itself ends the line, and none of its blanks reach either line.
         p.settings.right_margin = 20;
         no_smart(p);
       },
       "aaaaaaaaaaaaaaaa\tb\n", "aaaaaaaaaaaaaaaa\r\nb\r\n" + kEnd},
      {"an expanded tab is one blank to the wrap",
       [](PrintCore& p) {
         // The tab fills columns 9 to 16 and the word then passes column 20. The look-back treats
         // the eight blanks as one break, so they vanish together.
         p.settings.right_margin = 20;
         no_smart(p);
       },
       "aaaaaaaa\tbbbbbbbbbbb\n", "aaaaaaaa\r\nbbbbbbbbbbb\r\n" + kEnd},
      {"blank at the margin is dropped, the next starts the line",
       [](PrintCore& p) {
         // The letters fill the 20 columns. The first blank falls at the margin and is dropped;
         // the second opens the next line, which takes 19 of the 23 letters and leaves 4.
         p.settings.right_margin = 20;
         no_smart(p);
       },
       std::string(20, 'a') + "  " + std::string(23, 'b') + "\n",
       std::string(20, 'a') + "\r\n " + std::string(19, 'b') + "\r\n" + std::string(4, 'b') +
           "\r\n" + kEnd},
      {"no right margin never wraps", [](PrintCore& p) { p.settings.right_margin = 0; },
       std::string(300, 'z') + "\n", std::string(300, 'z') + "\r\n" + kEnd},
      {"line numbers without a right margin never wrap",
       [](PrintCore& p) {
         // A right margin of 0 means none. The six columns of the number must not be taken off it,
         // or it would become a limit.
         p.settings.right_margin = 0;
         p.settings.line_numbers_on = 1;
       },
       std::string(100, 'z') + "\n", "\r\n    1 " + std::string(100, 'z') + "\r\n    2 " + kEnd},
      {"a very long line of blanks is trimmed whole",
       [](PrintCore& p) { p.settings.right_margin = 0; }, "a" + std::string(10000, ' ') + "\nb\n",
       "a\r\nb\r\n" + kEnd},
      {"blanks inside a very long line stay", [](PrintCore& p) { p.settings.right_margin = 0; },
       std::string(5000, 'x') + std::string(5000, ' ') + "y\n",
       std::string(5000, 'x') + std::string(5000, ' ') + "y\r\n" + kEnd},
      {"a margin wider than the kept line still wraps",
       [](PrintCore& p) {
         // The margin is passed inside the run of y, and the break has to be found at the blank
         // after 5000 characters, a long way back.
         p.settings.right_margin = 6000;
         no_smart(p);
       },
       std::string(5000, 'x') + " " + std::string(1500, 'y') + "\n",
       std::string(5000, 'x') + "\r\n" + std::string(1500, 'y') + "\r\n" + kEnd},
      {"compress margins are used while compressed",
       [](PrintCore& p) {
         p.settings.compress_on = 1;
         // Columns 3 to 24 hold 22 characters. Four words take 19 and the fifth would make 24, so
         // it wraps; the ordinary margins would not have broken this line.
         p.settings.compress_left_margin = 2;
         p.settings.compress_right_margin = 24;
         no_smart(p);
       },
       "aaaa bbbb cccc dddd eeee\n", "\r\n  aaaa bbbb cccc dddd\r\n  eeee\r\n  " + kEnd},
  };
}

TEST(EngineFormatter, CasesGiveTheirBytes) {
  for (const Case& c : cases()) {
    Engine e;
    c.setup(e.p);
    std::string out = e.print(c.input);
    EXPECT_EQ(visible(out), visible(c.expected)) << c.name;
  }
}

// The plain reference formatter the fuzz target checks the fast one against gives the
// same bytes for every case it covers (one file without a header or a page range; it
// stops at the carriage return after the file).
TEST(EngineFormatter, TheReferenceGivesTheCasesBytes) {
  int compared = 0;
  for (const Case& c : cases()) {
    Engine e;
    c.setup(e.p);
    const PrintJob& j = e.p.job;
    if (!e.p.settings.header_off || j.page_range_print || e.p.settings.single_sheet) continue;
    std::string want = c.expected;
    if (!want.empty() && want.back() == '\x0C') want.pop_back();
    ReferenceFormatter ref(e.p.settings, {j.margin_known, j.common_margin});
    EXPECT_EQ(visible(ref.format(c.input)), visible(want)) << c.name;
    ++compared;
  }
  EXPECT_GE(compared, 20);  // the table is compared, not skipped
}

// Chunk edges anywhere, even in the middle of a word, print the same bytes.
TEST(EngineFormatter, ChunkEdgesNeverChangeTheOutput) {
  for (const Case& c : cases()) {
    // The reference is an unsplit run and not the listed bytes, so a failure here points to the
    // chunk edges alone.
    Engine whole;
    c.setup(whole.p);
    std::string expected = whole.print(c.input);
    for (size_t chunk : {1, 2, 3, 7, 13}) {
      Engine e;
      c.setup(e.p);
      EXPECT_EQ(visible(e.print(c.input, chunk)), visible(expected))
          << c.name << " chunk " << chunk;
    }
  }
}

// Line numbers count on in five columns through every carry, and past 99999 show their
// last five digits with leading blanks, as the job's first number does.
TEST(EngineFormatter, LineNumbersThroughEveryCarry) {
  Engine e;
  e.p.settings.line_numbers_on = 1;
  e.p.settings.printable_lines = 0;  // no paging
  std::string out = e.print(std::string(100002, '\n'));
  for (const char* shown : {"\r\n    9\r\n   10\r\n", "\r\n   99\r\n  100\r\n",
                            "\r\n 9999\r\n10000\r\n", "\r\n99999\r\n    0\r\n    1\r\n"})
    EXPECT_NE(out.find(shown), std::string::npos) << visible(shown);
  // Five zeros in a row would appear if 100000 were printed in full or padded with zeros; 10000
  // has just four.
  EXPECT_EQ(out.find("00000"), std::string::npos);
}

// A break point before the 2560-byte chunk edge is found from a byte after it.
TEST(EngineFormatter, WrapLooksBackAcrossTheChunkEdge) {
  // At the default margin of 80 the 91 characters of the line need a break. The blank lies in the
  // first chunk and the byte that passes the margin in the second, so the line must be kept
  // between two format_chunk calls.
  Engine e;
  e.p.settings.smart_mode = 0;
  // The line starts at 2500; its blank is at 2550, the margin is passed at 2580.
  std::string line = std::string(50, 'b') + " " + std::string(40, 'c') + "\n";
  std::string out = e.print(std::string(2500, '\n') + line);
  // Just the end is compared, as the empty lines before it serve only to place the line at the
  // chunk edge.
  std::string tail = std::string(50, 'b') + "\r\n" + std::string(40, 'c') + "\r\n" + kEnd;
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(visible(out.substr(out.size() - tail.size())), visible(tail));
}

// Delete left margin removes the margin the inspection found, also without a right
// margin, and once per input line only.
TEST(EngineFormatter, DeleteLeftMargin) {
  {
    Engine e;
    e.p.settings.delete_left_margin = 1;
    e.p.settings.right_margin = 0;
    e.p.job.margin_known = true;
    e.p.job.common_margin = 2;
    EXPECT_EQ(visible(e.print("head\n  a\n    b\n  c\n")),
              visible("head\r\na\r\n  b\r\nc\r\n" + kEnd));
  }
  {  // the line feed strip's empty line makes two line ends but one skip
    // Of four blanks two remain. A skip for each of the two line ends would have removed all four.
    Engine e;
    e.p.settings.delete_left_margin = 1;
    e.p.settings.lf_strip = 1;
    e.p.job.margin_known = true;
    e.p.job.common_margin = 2;
    EXPECT_EQ(visible(e.print("x\n\n    y\n")), visible("x\r\n\r\n  y " + kEnd));
  }
  {  // a joined line feed that wraps at once
    // The twenty b fill the line, so the blank made from the line feed lands at the margin and
    // wraps. Input line end and wrap fall together, and still only two of the four blanks before
    // cc go.
    Engine e;
    e.p.settings.delete_left_margin = 1;
    e.p.settings.right_margin = 20;
    e.p.job.margin_known = true;
    e.p.job.common_margin = 2;
    EXPECT_EQ(visible(e.print("aaaaaaaaaa bbbbbbbbbbbbbbbbbbbb\n    cc\n")),
              visible("aaaaaaaaaa\r\nbbbbbbbbbbbbbbbbbbbb\r\n  cc " + kEnd));
  }
  {  // no margin found: nothing deleted
    Engine e;
    e.p.settings.delete_left_margin = 1;
    e.p.settings.right_margin = 0;
    e.p.job.margin_known = true;
    // 999 stands for no margin found and must not be taken as a count of blanks to remove.
    e.p.job.common_margin = 999;
    EXPECT_EQ(visible(e.print("  a\n")), visible("  a\r\n" + kEnd));
  }
}

// A break point at the very start of the line (here the tab that begins it) counts as
// none: the line breaks at the margin instead of giving an empty line.
TEST(EngineFormatter, BreakPointAtLineStartCountsAsNone) {
  // The tab gives 8 blanks and the letters bring the line to 23 columns. Cutting at 20 leaves 12
  // letters on the first line and 3 for the next.
  Engine e;
  e.p.settings.right_margin = 20;
  e.p.settings.smart_mode = 0;
  std::string out = e.print("\t" + std::string(15, 'x') + "\n");
  EXPECT_EQ(visible(out),
            visible(std::string(8, ' ') + std::string(12, 'x') + "\r\nxxx\r\n" + kEnd));
}

// Skipped leading blanks are no text: the wrap counts only what is on the line.
TEST(EngineFormatter, WrapAfterSkippedBlanks) {
  // If the 15 skipped blanks counted, the first line of letters would be cut after 5 and not after
  // 20.
  Engine e;
  e.p.settings.trim_leading = 1;
  e.p.settings.right_margin = 20;
  std::string out = e.print("a\n" + std::string(15, ' ') + std::string(40, 'x') + "\n");
  EXPECT_EQ(visible(out), visible("a\r\n" + std::string(20, 'x') + "\r\n" + std::string(20, 'x') +
                                  "\r\n" + kEnd));
}

// Inputs beyond ASCII for the transcoding oracle below: accents, box drawings and
// Greek letters of code page 437 through wrap, box translation and the header.
std::vector<Case> high_cases() {
  auto margins = [](PrintCore& p) {
    p.settings.left_margin = 2;
    p.settings.right_margin = 24;
    no_smart(p);
  };
  const std::string prose = "Caf\x82 cr\x8Ame na\x8Bve \xE0\xE1\xE2 \x9B\x9C\x9D, \xAE\xAF.\n";
  const std::string box = "\xDA\xC4\xC4\xC2\xC4\xBF\n\xB3" "ab\xB3\xBA\xB3\n\xC0\xC4\xC4\xC1\xC4\xD9\n";
  return {
      {"accented prose wraps", margins, prose + prose + prose, ""},
      {"a box drawing", [](PrintCore&) {}, box, ""},
      {"box translation", [](PrintCore& p) { p.settings.box_mode = 1; }, box + prose, ""},
      {"header and line numbers",
       [](PrintCore& p) {
         p.settings.header_off = 0;
         p.settings.line_numbers_on = 1;
       },
       box + prose, ""},
      {"tabs after accents", [](PrintCore&) {}, "\x82\tA\n\x82\x82\x82\x82\x82\x82\x82\tB\n", ""},
  };
}

// A UTF-8 file whose characters all exist in code page 437 prints exactly as its code
// page 437 transcoding does; to a UTF-8 printer it prints that output as UTF-8.
TEST(EngineFormatter, Utf8PrintsAsItsCodePage437Transcoding) {
  std::vector<Case> all = cases();
  for (Case& c : high_cases()) all.push_back(c);
  for (const Case& c : all) {
    // FFh is a fill byte the formatter drops; its character in UTF-8 is a no-break space.
    if (c.input.find('\xFF') != std::string::npos) continue;
    Engine cp437;
    c.setup(cp437.p);
    std::string expected = cp437.print(c.input);
    std::string utf8_input = "\xEF\xBB\xBF" + cp437_as_utf8(c.input);
    for (size_t chunk : {static_cast<size_t>(kChunkSize), size_t{1}, size_t{5}}) {
      Engine e;
      c.setup(e.p);
      read_as_utf8(e.p);
      EXPECT_EQ(visible(e.print(utf8_input, chunk)), visible(expected)) << c.name << " chunk " << chunk;
      Engine u;
      c.setup(u.p);
      read_as_utf8(u.p);
      std::string error;
      ASSERT_TRUE(u.p.code_page.select("utf-8", error));
      EXPECT_EQ(u.print(utf8_input, chunk), cp437_as_utf8(expected)) << c.name << " chunk " << chunk;
    }
  }
}

}  // namespace
}  // namespace qv::test
