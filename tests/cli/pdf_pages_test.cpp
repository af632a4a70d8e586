// PDF pages from the command line, read back with pdftotext: each page holds the lines
// the engine sent for it, one PDF page per engine page.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cli/print_cli.h"
#include "cli_words.h"
#include "console/settings_record.h"
#include "host/cp437.h"
#include "host/devices/page_codes.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;


// pdftotext cannot show the blank lines above a page's first text, nor blanks at the ends
// of lines: both sides leave them out.
void trim_page(Lines& page) {
  for (std::string& l : page)
    while (!l.empty() && l.back() == ' ') l.pop_back();
  while (!page.empty() && page.back().empty()) page.pop_back();
  size_t blank = 0;
  while (blank < page.size() && page[blank].empty()) ++blank;
  page.erase(page.begin(), page.begin() + blank);
}

Lines split_lines(const std::string& text, const char* end) {
  Lines out;
  size_t at = 0, n = std::strlen(end);
  while (at < text.size()) {
    size_t e = text.find(end, at);
    if (e == std::string::npos) e = text.size();
    out.push_back(text.substr(at, e - at));
    at = e + n;
  }
  return out;
}

// The engine's bytes as sheets: form feeds end them, and so does running past the sheet's
// length (print mode 0 relies on it).
std::vector<Lines> engine_pages(const std::string& bytes, size_t page_length) {
  std::string utf8;
  for (char c : bytes) {
    auto b = static_cast<uint8_t>(c);
    if (b == '\r' || b == '\n' || b == '\f') utf8 += c;
    else if (b >= 0x20) append_utf8(utf8, cp437_to_unicode(b));
  }
  std::vector<Lines> pages;
  for (const std::string& sheet : split_lines(utf8, "\f")) {
    Lines lines = split_lines(sheet, "\r\n");
    for (std::string& l : lines)
      if (!l.empty() && l.back() == '\r') l.pop_back();  // the closing carriage return
    for (size_t at = 0; at < lines.size() || at == 0; at += page_length) {
      Lines page(lines.begin() + std::min(at, lines.size()),
                 lines.begin() + std::min(at + page_length, lines.size()));
      trim_page(page);
      pages.push_back(page);
    }
  }
  while (!pages.empty() && pages.back().empty()) pages.pop_back();  // after the last form feed
  return pages;
}

// pdftotext's pages, at the cell width in points; column 1 is where the job's leftmost
// text starts.
std::vector<Lines> pdf_pages(const std::string& pdf, double cell_points) {
  std::string cmd = "pdftotext -layout -fixed " + std::to_string(cell_points) + " '" + pdf + "' -";
  FILE* f = popen(cmd.c_str(), "r");
  std::string text;
  char buf[4096];
  for (size_t n; f && (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  if (f) pclose(f);
  std::vector<Lines> pages;
  size_t indent = std::string::npos;
  for (const std::string& page : split_lines(text, "\f")) {
    pages.push_back(split_lines(page, "\n"));
    for (const std::string& l : pages.back())
      if (l.find_first_not_of(' ') != std::string::npos)
        indent = std::min(indent, l.find_first_not_of(' '));
  }
  for (Lines& page : pages) {
    for (std::string& l : page) l.erase(0, std::min(indent, l.size()));
    trim_page(page);
  }
  return pages;
}

struct PdfRun : ::testing::Test {
  TempDir dir;
  PdfRun() {
    setenv("XDG_CONFIG_HOME", dir.at("cfg").c_str(), 1);
    unsetenv("VOVIDADE");
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    setenv("LC_PAPER", "C", 1);  // A4
  }
  ~PdfRun() override { unsetenv("SOURCE_DATE_EPOCH"); }
  void SetUp() override {
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  }
  int run(const std::string& line) { return print_cli_main(split_words(line)); }

  // The job to a PDF and to a file of the engine's bytes, compared page by page.
  void same_pages(const std::string& options, const std::string& file, size_t page_length,
                  double cell_points, size_t want_pages) {
    SCOPED_TRACE(options);
    std::string pdf = dir.at("out.pdf"), raw = dir.at("out.prn");
    std::remove(pdf.c_str());
    std::remove(raw.c_str());
    ASSERT_EQ(run("print " + options + " --to pdf:" + pdf + " " + file), 0);
    ASSERT_EQ(run("print " + options + " --to " + raw + " " + file), 0);
    std::vector<Lines> want = engine_pages(dir.read("out.prn"), page_length);
    std::vector<Lines> got = pdf_pages(pdf, cell_points);
    EXPECT_EQ(want.size(), want_pages);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "page " << i + 1;
  }
};

std::string numbered_lines(int n, const char* text) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "Line " + std::to_string(i) + " " + text + "\n";
  return s;
}

TEST_F(PdfRun, EachPageHoldsTheEnginesLines) {
  dir.write("a.txt", numbered_lines(130, "of prose,   with  spacing kept\tand a tab"));
  std::string a = dir.at("a.txt");
  same_pages("--mode 1 --header --line-numbers", a, 66, 7.2, 3);
  same_pages("--mode 1 --page-length 72 --skip 6 --header", a, 72, 7.2, 3);
  same_pages("--mode 0 --page-length 72 --skip 6 --header", a, 72, 7.2, 2);
  // Print mode 0 leaves the page length to the printer: the sheet's length cuts pages.
  same_pages("--mode 0 --page-length 60 --skip 0", a, 60, 7.2, 3);
  same_pages("--mode 0", a, 66, 7.2, 2);
}

TEST_F(PdfRun, CompressedLinesOf132ColumnsStayWhole) {
  std::string wide;
  for (int i = 0; i < 132; ++i) wide += static_cast<char>('a' + i % 26);
  dir.write("w.txt", wide + "\n" + wide + "\n");
  SettingsRecord s = default_record();
  s.compress_on = 1;
  s.printer_codes[code_compress][0] = 15;
  s.printer_codes[code_compress][1] = 0xFF;
  dir.write("compressed.cfg", std::string(reinterpret_cast<const char*>(&s), sizeof s));
  same_pages("--settings " + dir.at("compressed.cfg") + " --margins 0,132", dir.at("w.txt"), 66,
             72.0 / 17.142857, 1);
  std::vector<Lines> got = pdf_pages(dir.at("out.pdf"), 72.0 / 17.142857);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], (Lines{wide, wide}));
}

// A UTF-8 file's box drawing, blocks and letters: the PDF (which takes UTF-8) reads back as
// the characters the engine sends a code page 437 printer.
TEST_F(PdfRun, BoxDrawingAndUtf8TextComeBackAsThemselves) {
  dir.write("u.txt",
            "\u250c\u2500\u2500\u252c\u2510 caf\u00e9 na\u00efve\n"
            "\u2502ab\u2502c\u2502 \u03a9\u03a3 \u00bd \u00b1 \u00fc\u00df\n"
            "\u2514\u2500\u2500\u2534\u2518 \u2588\u2593\u2592\u2591 \u2554\u2550\u2557\n");
  same_pages("--mode 1 --header", dir.at("u.txt"), 66, 7.2, 1);
  same_pages("--mode 0 --header --line-numbers", dir.at("u.txt"), 66, 7.2, 1);
}

TEST_F(PdfRun, AnEmptyJobMakesNoFile) {
  dir.write("empty.txt", "");
  EXPECT_EQ(run("print --to pdf:" + dir.at("none.pdf") + " " + dir.at("empty.txt")), 0);
  EXPECT_FALSE(dir.exists("none.pdf"));
  // A destination whose directory is missing fails before the job.
  EXPECT_EQ(run("print --to pdf:" + dir.at("no/such/dir/x.pdf") + " " + dir.at("empty.txt")), 1);
  EXPECT_EQ(run("print --to pdf: " + dir.at("empty.txt")), 1);
}

}  // namespace
}  // namespace qv::test
