// The page interpreter: pages from form feeds and from the sheet's length, the codes
// that act and the ones passed over, clipping and the text encodings.
#include "host/devices/page_codes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Lines = std::vector<std::string>;

// What a print job leaves behind: its pages as lines of text, and the style in force after its
// last byte.
struct Job {
  std::vector<Lines> pages;
  PrintStyle style;
};

// Runs a whole job through a fresh interpreter. A chunk of 0 feeds all bytes in one call, other
// values feed that many at a time; column is the width page_text lays the cells out by, so a job
// in another pitch can pass its own to read back without gaps.
Job read(const std::string& bytes, uint16_t page_length = 66, PageText text = PageText::cp437,
         uint32_t clip = 8 * kUnitsPerInch, size_t chunk = 0, uint16_t column = kPicaWidth) {
  Job j;
  // The callback writes to j by reference, so j is declared first and outlives the interpreter.
  PageInterpreter in(page_length, clip, text, [&](const Page& p) { j.pages.push_back(page_text(p, column)); });
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  // For an empty job chunk stays 0, which is harmless as the loop below then has no turn.
  if (chunk == 0) chunk = bytes.size();
  for (size_t at = 0; at < bytes.size(); at += chunk)
    in.feed(data + at, std::min(chunk, bytes.size() - at));
  // Taken before finish, so it is the state the job's own bytes led to.
  j.style = in.style();
  // Hands over a page that no form feed has ended: "a\r\n" on a 66-line sheet still comes out as
  // one page.
  in.finish();
  return j;
}

TEST(PageCodes, PagesFromFormFeedsAndTheSheetLength) {
  // In the expected pages {} means no page and {{}} one blank page. For "a", form feed and two
  // line ends before "b", the first line end belongs to the page already ended and the second
  // moves down a line, so page two is {"", "b"}. With a length of 3, the third line end completes
  // the sheet and a form feed right behind it must not eject another.
  struct Case {
    const char* what;
    std::string bytes;
    uint16_t length;
    std::vector<Lines> pages;
  } cases[] = {
      {"nothing", "", 66, {}},
      {"codes only: no page", "\x1b@\x1b\x0f\r\x1b@", 66, {}},
      {"one line, no form feed", "a\r\n", 66, {{"a"}}},
      {"form feeds end pages", "a\r\n\x0c" "b\r\n\x0c", 66, {{"a"}, {"b"}}},
      {"the line end behind a form feed is the page before's", "a\x0c\r\nb\x0c\r\n", 66,
       {{"a"}, {"b"}}},
      {"...only the first one", "a\x0c\r\n\r\nb", 66, {{"a"}, {"", "b"}}},
      {"a form feed on its own is a blank sheet", "\x0c", 66, {{}}},
      {"two form feeds: a blank page between", "a\x0c\x0c" "b", 66, {{"a"}, {}, {"b"}}},
      {"blank lines after the last form feed print nothing", "a\x0c\r\n\r\n", 66, {{"a"}}},
      {"past the last line is the next sheet", "1\r\n2\r\n3\r\n4", 3, {{"1", "2", "3"}, {"4"}}},
      {"a form feed after a full sheet adds none", "1\r\n2\r\n3\r\n\x0c" "4", 3,
       {{"1", "2", "3"}, {"4"}}},
      {"a full sheet ending the job", "1\r\n2\r\n", 2, {{"1", "2"}}},
      {"blank lines keep their places", "a\r\n\r\nb", 66, {{"a", "", "b"}}},
      {"bare line feeds start the line", "ab\ncd", 66, {{"ab", "cd"}}},
      {"carriage return overprints", "ab\rX", 66, {{"Xb"}}},
      {"tabs stop every eight columns", "a\tb", 66, {{"a       b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(read(c.bytes, c.length).pages, c.pages);
    // The same job one byte per call: the result must not depend on how the writes are cut.
    EXPECT_EQ(read(c.bytes, c.length, PageText::cp437, 8 * kUnitsPerInch, 1).pages, c.pages);
  }
}

TEST(PageCodes, CodesActOrPassWithoutPrinting) {
  // The style expected once the codes have run. Strings holding a zero byte are built with an
  // explicit length, since a plain literal would end at the NUL and lose the rest of the code. The
  // reset cases switch to a narrow pitch first, so that going back to pica shows.
  struct Case {
    const char* what;
    std::string bytes;
    uint16_t width;
    bool heavy;
  } cases[] = {
      {"initialise", "\x1b@", kPicaWidth, false},
      {"SI", "\x0f", kCompressedWidth, false},
      {"SI then DC2", "\x0f\x12", kPicaWidth, false},
      {"ESC M elite", "\x1bM", kEliteWidth, false},
      {"ESC SI", std::string("\x1b\x0f", 2), kCompressedWidth, false},
      {"letter quality", "\x1bx\x01", kPicaWidth, true},
      {"draft again", std::string("\x1bx\x01\x1bx\x00", 6), kPicaWidth, false},
      {"master select: condensed, emphasized", "\x1b!\x0c", kCompressedWidth, true},
      {"PCL pitch 12", "\x1b(s12H", kEliteWidth, false},
      {"PCL combined: 16.67 pitch, bold", "\x1b(s0p16.67h3B", kLaserCompressedWidth, true},
      {"PCL compressed mode", "\x1b&k2S", kLaserCompressedWidth, false},
      {"PCL reset", "\x1b&k2S\x1b" "E", kPicaWidth, false},
      {"unknown ESC letter", "\x1b~", kPicaWidth, false},
      {"unknown one-parameter code", "\x1bW\x41", kPicaWidth, false},
      {"bit image with its data", std::string("\x1bK\x03\x00xyz", 7), kPicaWidth, false},
      {"tab stops to NUL", std::string("\x1b" "D\x05\x0a\x00", 5), kPicaWidth, false},
      {"ESC/P2 length", std::string("\x1b(U\x01\x00\x0a", 6), kPicaWidth, false},
      {"PCL data after W", "\x1b(s3Wabc", kPicaWidth, false},
      {"page length ESC C 0 n", std::string("\x1b" "C\x00\x0b", 4), kPicaWidth, false},
      {"NEC reset", "\x0f\x1c@", kPicaWidth, false},
      {"Panasonic SUB 2", "\x1a" "2", kPicaWidth, false},
      {"control bytes", "\x07\x0e\x14\x11\x18", kPicaWidth, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (size_t chunk : {size_t{0}, size_t{1}}) {
      // The "ok" behind the code checks that exactly its parameters were taken. For ESC K 3 0 the
      // count is 3, so xyz is swallowed: one byte too few would print a z, one too many would eat
      // the o.
      Job j = read(c.bytes + "ok", 66, PageText::cp437, 8 * kUnitsPerInch, chunk);
      EXPECT_EQ(j.pages, std::vector<Lines>{{"ok"}});
      EXPECT_EQ(j.style.width, c.width);
      EXPECT_EQ(j.style.heavy, c.heavy);
    }
  }
}

// Values past what the printer language allows act as its limits: no pitch of zero width
// (a tab would divide by it), no data count beyond what a size can hold.
TEST(PageCodes, PclValuesPastTheirLimitsActAsTheLimits) {
  // Exactly as many data bytes as the largest count, then a line end and text. A count held to
  // 32767 stops right before the line end, leaving "ok" on the second line; 40001 taken literally
  // would swallow the text too.
  const std::string after = std::string(32767, 'd') + "\r\nok";
  struct Case {
    // Width is 3600 units per inch divided by the pitch. 3600 / 0.054931640625 is 65536, which is
    // 0 in 16 bits; held to a pitch of 0.1 it is 36000. One such character is wider than the
    // eight-inch sheet of 28800 units, so nothing prints and no page comes out. At the other end
    // 3600 / 576 gives 6.
    const char* what;
    std::string bytes;
    std::vector<Lines> pages;
    uint16_t width;
  } cases[] = {
      {"a pitch whose width would wrap to zero", "\x1b(s0.054931640625H\tok", {}, 36000},
      {"a pitch below 0.1", "\x1b(s0.0000001Hok", {}, 36000},
      {"a pitch above 576", "\x1b(s100000Hok", {{"ok"}}, 6},
      {"a data count of 32767 bytes", "\x1b*b32767W" + after, {{"", "ok"}}, kPicaWidth},
      {"a data count past any size", "\x1b*b" + std::string(30, '9') + "W" + after, {{"", "ok"}},
       kPicaWidth},
      {"a data count past 32767", "\x1b*b40001W" + after, {{"", "ok"}}, kPicaWidth},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Laid out by the case's own width, so the characters 6 units wide still read as adjacent
    // columns.
    Job j = read(c.bytes, 66, PageText::cp437, 8 * kUnitsPerInch, 0, c.width);
    EXPECT_EQ(j.pages, c.pages);
    EXPECT_EQ(j.style.width, c.width);
  }
}

TEST(PageCodes, CellsCarryTheirPitchAndPlace) {
  std::vector<Page> pages;
  PageInterpreter in(66, 8 * kUnitsPerInch, PageText::cp437,
                     [&](const Page& p) { pages.push_back(p); });
  // One pica cell, two compressed ones and one after letter quality is switched on. The literal is
  // split because b and d are hex digits.
  std::string job = "a\x0f" "bc\x1bx\x01" "d";
  in.feed(reinterpret_cast<const uint8_t*>(job.data()), job.size());
  in.finish();
  // Both size checks have to stop the test, as the lines after them index into the page and its
  // cells.
  ASSERT_EQ(pages.size(), 1u);
  const auto& cells = pages[0].lines[0].cells;
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(cells[0].x, 0u);
  EXPECT_EQ(cells[1].x, kPicaWidth);
  // A cell starts where the widths before it add up to, each in its own pitch, not at its index
  // times the current width.
  EXPECT_EQ(cells[2].x, kPicaWidth + kCompressedWidth);
  EXPECT_EQ(cells[2].width, kCompressedWidth);
  EXPECT_FALSE(cells[2].heavy);
  // Heavy print applies from the code onwards: the c before it stays light.
  EXPECT_TRUE(cells[3].heavy);
}

TEST(PageCodes, LinesAreClippedAtTheSheetsEdgeNeverWrapped) {
  std::string line(100, 'x');
  // The sheet is 100 units wider than 80 pica columns of 360. An 81st character would need 360, so
  // it is dropped whole and not cut, and the next line still starts in its place.
  Job j = read(line + "\r\nend", 66, PageText::cp437, 8 * kUnitsPerInch + 100);
  ASSERT_EQ(j.pages.size(), 1u);
  EXPECT_EQ(j.pages[0], (Lines{std::string(80, 'x'), "end"}));
  // 132 columns at the compressed pitch fit eight inches.
  Job c = read("\x0f" + std::string(132, 'y'), 66, PageText::cp437, 8 * kUnitsPerInch, 0,
               kCompressedWidth);
  EXPECT_EQ(c.pages[0][0].size(), 132u);
}

TEST(PageCodes, TextInCodePage437OrUtf8) {
  // page_text returns UTF-8 whatever encoding the job was in, so the box characters compare with a
  // UTF-8 literal.
  EXPECT_EQ(read("\xc9\xcd\xbb").pages, std::vector<Lines>{{"╔═╗"}});
  EXPECT_EQ(read("\xc3\xa9t\xc3\xa9 \xe2\x94\x80", 66, PageText::utf8).pages,
            std::vector<Lines>{{"été ─"}});
  // A broken sequence is one replacement character; what broke it still prints.
  EXPECT_EQ(read("a\xc3" "b\xff", 66, PageText::utf8).pages, std::vector<Lines>{{"a\uFFFDb\uFFFD"}});
  // A combining mark shares its base's cell; a wide character takes two.
  EXPECT_EQ(read("e\xcc\x81x", 66, PageText::utf8).pages, std::vector<Lines>{{"\u0301x"}});
  // The second column of the wide character reads back as a blank, which puts the x in the third.
  EXPECT_EQ(read("\xe6\x97\xa5x", 66, PageText::utf8).pages, std::vector<Lines>{{"日 x"}});
  // Split between writes.
  EXPECT_EQ(read("\xe2\x94\x80", 66, PageText::utf8, 8 * kUnitsPerInch, 1).pages,
            std::vector<Lines>{{"─"}});
}

TEST(PageCodes, TheUsersOwnCodesMeanWhatTheirEntriesSay) {
  // Throws the pages away and skips finish, since the style alone is compared.
  auto style_after = [](const std::string& bytes, const OwnCodes& own) {
    PageInterpreter in(66, 8 * kUnitsPerInch, PageText::cp437, [](const Page&) {}, own);
    in.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return in.style();
  };
  // The place of an entry gives its meaning: the third turns heavy print on, the second, used
  // below, the compressed pitch. 27, 18 are the bytes 1Bh 12h, which do not turn on heavy print
  // without the entry.
  OwnCodes tandy{{27, 19}, {27, 20}, {27, 18}};
  EXPECT_TRUE(style_after("\x1b\x12", tandy).heavy);
  EXPECT_FALSE(style_after("\x1b\x12", {}).heavy);
  // A code that starts like an own one and goes elsewhere is read as usual.
  OwnCodes oki{{30, 27, 48}, {29}, {27, 49}};
  // 1Eh is 30, the start of the first entry, but "a" is not the 27 that should follow, so the
  // style stays as it was.
  EXPECT_EQ(style_after("\x1e" "a", oki).width, kPicaWidth);
  // 1Dh is 29, a complete entry of one byte, so it acts without waiting for more.
  EXPECT_EQ(style_after("\x1d", oki).width, kCompressedWidth);
}

}  // namespace
}  // namespace qv
