// PDF pages as they are made: written out page by page (the program's writer a few pages
// behind, while it packs), nothing for an empty job, and a failed write stops the job with
// a reason; the program's writer and cairo give a reader the same text.
#include "host/devices/pdf_pages.h"
#include "host/devices/pdf_packer.h"

#include <cstdio>
#include <cstdlib>

#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Stands in for the job's destination: it gathers the PDF's bytes in memory, or turns each write
// down while refuse is set. The callback from out() holds a pointer to this object, so a Made must
// stay in place and outlive the PdfPages writing to it; the tests declare it first for that
// reason.
struct Made {
  std::string pdf;
  bool refuse = false;
  PdfPages::Out out() {
    return [this](const uint8_t* d, size_t n) {
      if (refuse) return false;
      pdf.append(reinterpret_cast<const char*>(d), n);
      return true;
    };
  }
};

bool feed(PdfPages& pages, const std::string& bytes) {
  return pages.write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The closing form feed ends the page, so one call adds exactly one page to the job; the page
// counts below depend on that.
std::string page_of_text() {
  std::string s;
  for (int i = 0; i < 60; ++i) s += "The quick brown fox jumps over the lazy dog, line " + std::to_string(i) + "\r\n";
  return s + "\x0c";
}

size_t count_of(const std::string& text, const std::string& word) {
  size_t n = 0;
  // Moves on one character after a match, so a word inside a longer one counts too: "/Type /Page"
  // is also found in "/Type /Pages".
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
  return n;
}

TEST(PdfPages, PagesGoOutAsTheyAreFinished) {
  for (PdfDrawing how : {PdfDrawing::best, PdfDrawing::cairo}) {
    SCOPED_TRACE(how == PdfDrawing::best ? "the program's writer" : "cairo");
    Made m;
    PdfPages pages(a4_paper(), JobLayout{}, PageText::cp437, "job", m.out(), how);
    // The program's writer keeps a few pages in hand while it packs them; cairo none.
    size_t in_hand = how == PdfDrawing::best ? PagePacker::kDepth : 0;
    size_t fed = 0;
    // fed carries over between rounds: cairo is given 1 page, then 2 more; the program's writer
    // gets kDepth + 1, then 2 more. The extra kDepth pages push the earlier ones out before
    // finish().
    for (size_t out_at_least : {size_t{1}, size_t{3}}) {
      while (fed < in_hand + out_at_least) {
        ASSERT_TRUE(feed(pages, page_of_text()));
        ++fed;
      }
      EXPECT_GE(count_of(m.pdf, "/Type /Page"), out_at_least);
    }
    ASSERT_TRUE(pages.finish());
    EXPECT_EQ(pages.pages(), fed);
    EXPECT_EQ(count_of(m.pdf, "/Type /Page"), fed + 1);  // and the page tree
    // rfind from position 0 can match only at the very start, so this asks whether the file begins
    // with the header.
    EXPECT_EQ(m.pdf.rfind("%PDF-", 0), 0u);
    EXPECT_NE(m.pdf.find("%%EOF"), std::string::npos);
    // A reason must be given exactly when cairo draws, so a silent fall back from the program's
    // writer fails here.
    EXPECT_EQ(pages.drawn_by_cairo_because().empty(), how == PdfDrawing::best);
  }
}

TEST(PdfPages, AnEmptyJobWritesNothing) {
  Made m;
  PdfPages pages(letter_paper(), JobLayout{}, PageText::cp437, "", m.out());
  // Printer resets and a line end leave no mark on paper, so they must not start a page.
  ASSERT_TRUE(feed(pages, "\x1b@\r\n\x1b@"));
  EXPECT_TRUE(pages.finish());
  EXPECT_EQ(pages.pages(), 0u);
  EXPECT_TRUE(m.pdf.empty());
}

TEST(PdfPages, AFailedWriteStopsTheJob) {
  Made m;
  m.refuse = true;
  PdfPages pages(a4_paper(), JobLayout{}, PageText::cp437, "", m.out());
  bool wrote = true;
  // The refusal may show only some pages later, since pages can wait in hand before they are
  // written; the loop ends at the first feed that fails.
  for (int i = 0; i < 20 && wrote; ++i) wrote = feed(pages, page_of_text());
  // If every feed was taken, finish() is the last place the failure can come out.
  bool finished = wrote && pages.finish();
  EXPECT_FALSE(finished);
  EXPECT_FALSE(pages.error().empty());
  EXPECT_FALSE(feed(pages, "more"));  // nothing more is taken
}

// What pdftotext reads from the PDF's pages in cells of pica, the common indent and the
// blank lines taken out.
std::vector<std::string> read_back(const std::string& pdf, const test::TempDir& dir) {
  dir.write("read.pdf", pdf);
  // A pica cell is 72 / 10 = 7.2 points wide, so each character of the page falls in its own
  // column.
  std::string cmd = "pdftotext -layout -fixed 7.2 '" + dir.at("read.pdf") + "' -";
  FILE* f = popen(cmd.c_str(), "r");
  std::string text;
  char buf[4096];
  // If popen failed, the loop ends at once and the text stays empty, which the caller's comparison
  // then reports.
  for (size_t n; f && (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  if (f) pclose(f);
  std::vector<std::string> lines;
  size_t indent = std::string::npos;
  for (size_t at = 0; at < text.size();) {
    // pdftotext ends each page with a form feed; taken as a line end, it lets pages run on as one
    // list.
    size_t end = text.find_first_of("\n\f", at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    while (!l.empty() && l.back() == ' ') l.pop_back();
    if (!l.empty()) {
      lines.push_back(l);
      // The line is not empty and its trailing blanks are gone, so a non-blank is always found.
      indent = std::min(indent, l.find_first_not_of(' '));
    }
    at = end + 1;
  }
  // Only the smallest indent goes, so a line set in three columns from its neighbours keeps those
  // three blanks.
  for (std::string& l : lines) l.erase(0, indent);
  return lines;
}

TEST(PdfPages, BothDrawingsReadBackAsTheJobsText) {
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  test::TempDir dir;
  using Lines = std::vector<std::string>;
  struct Case {
    const char* what;
    // Literals are split after some hex escapes, as in "\xB3" "ab", because the escape would
    // otherwise take in the letters a and b as digits. The tab case: the text before it fills 26
    // columns, the next stop is 32, so six blanks are wanted.
    std::string bytes;
    PageText text;
    Lines want;
  } cases[] = {
      {"boxes and blocks in code page 437",
       "\xDA\xC4\xC4\xC2\xC4\xBF\r\n\xB3" "ab\xB3" "c\xB3 \xDB\xB2\xB1\xB0\r\n"
       "\xC0\xC4\xC4\xC1\xC4\xD9  \xC9\xCD\xBB\r\n",
       PageText::cp437,
       {"\u250c\u2500\u2500\u252c\u2500\u2510", "\u2502ab\u2502c\u2502 \u2588\u2593\u2592\u2591",
        "\u2514\u2500\u2500\u2534\u2500\u2518  \u2554\u2550\u2557"}},
      {"UTF-8 letters and signs",
       "caf\xc3\xa9 na\xc3\xafve \xce\xa9\xce\xbc\xce\xad\xce\xb3\xce\xb1 "
       "\xd0\x96\xd1\x83\xd0\xba \xc2\xbd \xe2\x82\xac 5\xc2\xb0\r\n"
       "\xe2\x94\x82 \xc3\x85ngstr\xc3\xb6m \xe2\x94\x82\r\n",
       PageText::utf8,
       {"caf\u00e9 na\u00efve \u03a9\u03bc\u03ad\u03b3\u03b1 \u0416\u0443\u043a \u00bd \u20ac 5\u00b0",
        "\u2502 \u00c5ngstr\u00f6m \u2502"}},
      {"what strings escape, and gaps",
       "(paren) back\\slash\r\n\r\n   indented    and  spaced\tafter a tab\r\n", PageText::cp437,
       {"(paren) back\\slash", "   indented    and  spaced      after a tab"}},
      {"letter quality", "\x1bx1Heavy\x1bx0 and draft\r\n", PageText::cp437,
       {"Heavy and draft"}},
  };
  for (const Case& c : cases) {
    for (PdfDrawing how : {PdfDrawing::best, PdfDrawing::cairo}) {
      SCOPED_TRACE(std::string(c.what) + (how == PdfDrawing::best ? ", the program's writer" : ", cairo"));
      Made m;
      PdfPages pages(a4_paper(), JobLayout{}, c.text, "", m.out(), how);
      ASSERT_TRUE(feed(pages, c.bytes));
      ASSERT_TRUE(pages.finish()) << pages.error();
      EXPECT_EQ(read_back(m.pdf, dir), c.want);
    }
  }
}

// cairo reads a character the face lacks back as a replacement; the program's writer maps
// every code to its own character.
TEST(PdfPages, CharactersTheFaceLacksReadBackAsThemselves) {
  if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  test::TempDir dir;
  Made m;
  PdfPages pages(a4_paper(), JobLayout{}, PageText::utf8, "", m.out());
  // The last sign, U+1F600, lies above U+FFFF and so needs a surrogate pair in a PDF's UTF-16 text
  // map.
  ASSERT_TRUE(feed(pages, "x \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x98\x80 y\r\n"));
  ASSERT_TRUE(pages.finish());
  EXPECT_EQ(read_back(m.pdf, dir), (std::vector<std::string>{"x \u4e2d \u6587  \U0001F600  y"}));
}

}  // namespace
}  // namespace qv
