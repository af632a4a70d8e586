// Page layout: page breaks by print mode, the last page's eject, page ranges, the
// header, dates and times.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/input.h"
#include "print/engine_fixture.h"

namespace qv::test {
namespace {

std::string lines(int from, int to) {
  std::string s;
  for (int i = from; i <= to; ++i) s += "line" + std::to_string(i) + "\n";
  return s;
}

void paging(PrintCore& p, uint8_t mode, uint16_t length, uint16_t skip) {
  p.settings.print_mode = mode;
  p.settings.page_length = length;
  p.settings.skip_lines = skip;
  p.settings.printable_lines = static_cast<uint16_t>(length - skip);
}

TEST(EnginePage, ModeOneBreaksWithFormFeeds) {
  Engine e;
  paging(e.p, 1, 10, 3);
  std::string out = e.print(lines(1, 24));
  EXPECT_NE(out.find("line6\x0C\r\nline7"), std::string::npos) << visible(out);
  EXPECT_NE(out.find("line13\x0C\r\nline14"), std::string::npos);
  EXPECT_NE(out.find("line20\x0C\r\nline21"), std::string::npos);
  EXPECT_EQ(split_pages(out).size(), 5u);  // four pages and the empty rest
  EXPECT_EQ(out.substr(out.size() - 10), "line24\r\n\r\x0C");
  EXPECT_EQ(e.p.job.page_number, 4);
}

// Page breaks and the last page's eject send the whole FormFeed code.
TEST(EnginePage, BreaksSendTheFormFeedCode) {
  Engine e;
  paging(e.p, 1, 4, 1);
  uint8_t* code = e.p.settings.printer_codes[code_form_feed];
  std::memset(code, 0xFF, kPrinterCodeSize);
  std::memcpy(code, "\x1B\x0C", 2);
  EXPECT_EQ(visible(e.print("a\nb\nc\nd\n")), visible("a\r\nb\x1B\x0C\r\nc\r\nd\r\n\r\x1B\x0C"));
}

TEST(EnginePage, ModeZeroLeavesPagingToThePrinter) {
  Engine e;
  paging(e.p, 0, 10, 3);
  std::string out = e.print(lines(1, 24));
  EXPECT_EQ(out.find('\x0C'), out.size() - 1);  // only the closing eject
  EXPECT_EQ(e.p.job.page_number, 3);
}

// A page end in mode 0 sends no form feed, whether the lines before it hold text or
// not: only a form feed from the file does. Ranges then hold the same lines too.
TEST(EnginePage, ModeZeroPageEndAfterEmptyLines) {
  struct {
    const char* text;
    uint16_t first, last;  // 0: the whole file
    std::string expected;
  } cases[] = {
      {"a\nb\n\n\n\nd\n", 0, 0, "a\r\nb\r\n\r\n\r\n\r\nd\r\n\r\x0C"},
      {"a\nb\n\n\n\nd\n", 2, 2, "\r\n\r\n\r\n\r"},
      {"a\nb\n\n\n\nd\n", 3, 3, "d\r\n\r\x0C"},
      // The file's own form feed still ejects; the empty page after it does not.
      {"a\n\f\n\n\n\nd\n", 0, 0, "a\r\n\x0C\r\n\r\n\r\n\r\n\r\nd\r\n\r\x0C"},
  };
  for (auto& c : cases) {
    Engine e;
    paging(e.p, 0, 3, 0);
    if (c.first) e.page_range(c.first, c.last);
    EXPECT_EQ(visible(e.print(c.text)), visible(c.expected)) << visible(c.text) << " " << c.first;
  }
}

TEST(EnginePage, FormFeedsFromTheFile) {
  {  // mode 0: the code, and the next line on the new page's second line
    Engine e;
    EXPECT_EQ(visible(e.print("L1\n\fL2\n")), visible("L1\r\n\x0C\r\nL2\r\n\r\x0C"));
  }
  {  // mode 0: a file ending in a form feed gets no second one
    Engine e;
    EXPECT_EQ(visible(e.print("abc\n\f")), visible("abc\r\n\x0C\r\n\r"));
  }
  {  // paging off: it only ends the line, and the last page is still ejected
    Engine e;
    paging(e.p, 0, 6, 6);
    EXPECT_EQ(visible(e.print("abc\n\f")), visible("abc\r\n\r\n\r\x0C"));
  }
  for (uint8_t mode = 1; mode <= 3; ++mode) {  // dropped, and the last page still ejected
    Engine e;
    e.p.settings.print_mode = mode;
    EXPECT_EQ(visible(e.print("abc\n\f")), visible("abc\r\n\r\x0C")) << int(mode);
  }
}

TEST(EnginePage, LastPageIsEjectedWhenAnythingIsOnIt) {
  {  // the only line of the last page has no line feed: line_count is 0
    Engine e;
    paging(e.p, 1, 4, 1);
    EXPECT_EQ(visible(e.print("a\nb\nc")), visible("a\r\nb\x0C\r\nc\r\x0C"));
  }
  {  // nothing after the last break: no eject
    Engine e;
    paging(e.p, 1, 4, 1);
    EXPECT_EQ(visible(e.print("a\nb\n")), visible("a\r\nb\x0C\r\n\r"));
  }
  {  // the file before was ejected: an empty file after it ejects no blank sheet
    Engine e;
    EXPECT_EQ(visible(e.print("a\n")), visible("a\r\n\r\x0C"));
    EXPECT_EQ(visible(e.print("")), visible("\r"));
  }
  {  // a header alone is something on the page
    Engine e;
    e.p.settings.header_off = 0;
    std::string out = e.print("");
    ASSERT_EQ(out.size(), 402u + 2);
    EXPECT_EQ(visible(out.substr(402)), visible("\r\x0C"));
  }
}

TEST(EnginePage, PagingOffMakesNoBreaks) {
  Engine e;
  paging(e.p, 1, 8, 8);
  std::string out = e.print(lines(1, 30));
  EXPECT_EQ(out.find('\x0C'), out.size() - 1);
  EXPECT_EQ(e.p.job.page_number, 1);
}

TEST(EnginePage, HeaderTakesSixLinesOfThePage) {
  Engine e;
  paging(e.p, 1, 12, 2);
  e.p.settings.header_off = 0;
  std::string out = e.print(lines(1, 8));
  ASSERT_GT(out.size(), 402u);
  EXPECT_EQ(out.substr(402, 24), "line1\r\nline2\r\nline3\r\nlin");
  EXPECT_NE(out.find("line4\x0C\r\nline5"), std::string::npos) << visible(out);
}

// Page k of a range holds exactly what page k of the full print holds, numbers too.
TEST(EnginePage, PageRangePrintsThePagesOfTheFullPrint) {
  for (bool numbers : {false, true}) {
    for (uint16_t left : {0, 3}) {
      auto setup = [&](PrintCore& p) {
        paging(p, 1, 8, 2);
        p.settings.line_numbers_on = numbers;
        p.settings.left_margin = left;
      };
      Engine full;
      setup(full.p);
      std::vector<std::string> pages = split_pages(full.print(lines(1, 40)));
      ASSERT_GE(pages.size(), 5u);
      Engine range;
      setup(range.p);
      range.page_range(2, 3);
      std::string out = range.print(lines(1, 40));
      EXPECT_EQ(visible(out), visible(pages[1] + "\x0C" + pages[2] + "\x0C" + "\r"))
          << "numbers " << numbers << " left " << left;
      EXPECT_TRUE(range.p.job.range_done);
    }
  }
}

// After the range's last page nothing more is counted: the line-feed strip's empty line
// makes two line ends, and with one line a page the second would eject a blank sheet.
TEST(EnginePage, NothingIsCountedAfterTheRange) {
  Engine e;
  paging(e.p, 1, 3, 2);
  e.p.settings.lf_strip = 1;
  e.page_range(3, 3);
  EXPECT_EQ(visible(e.print("a\n\nb\n\nc\n")), visible("\r\nb\x0C\r"));
}

TEST(EnginePage, PageRangeFirstPrintedTextIsLineSix) {
  Engine e;
  paging(e.p, 1, 8, 2);
  e.page_range(2, 3);
  std::string out = e.print(lines(1, 40));
  EXPECT_EQ(out.substr(0, 9), "\r\nline6\r\n");
  EXPECT_EQ(out.find("line18"), std::string::npos);
}

// The header opens the first printed sheet; the page under it still holds the lines
// of that page in a full print, so the range's last page loses nothing.
TEST(EnginePage, PageRangeWithHeaderPrintsItFirst) {
  auto setup = [](PrintCore& p) {
    paging(p, 1, 8, 2);
    p.settings.header_off = 0;
  };
  Engine full;
  setup(full.p);
  std::vector<std::string> pages = split_pages(full.print(lines(1, 40)).substr(402));
  ASSERT_GE(pages.size(), 3u);
  EXPECT_EQ(visible(pages[1]), visible("\r\nline2\r\nline3\r\nline4\r\nline5\r\nline6\r\nline7"));
  Engine e;
  setup(e.p);
  e.page_range(2, 2);
  std::string out = e.print(lines(1, 40));
  ASSERT_GT(out.size(), 402u);
  EXPECT_EQ(out.substr(0, 1), "\xDA");
  EXPECT_EQ(out.substr(80, 11), "\xB3 Filename:");
  EXPECT_EQ(visible(out.substr(402)), visible(pages[1] + "\x0C\r"));
}

// Print mode 0 leaves paging to the printer: the line end at a page break is the last
// line's own, so a range starts with its first line and ends with its last line end.
TEST(EnginePage, PageRangeInModeZero) {
  struct {
    uint16_t first, last;
    bool numbers;
    std::string expected;
  } cases[] = {
      {1, 1, false, "L1\r\nL2\r\nL3\r\n\r"},
      {2, 3, false, "L4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9\r\nL10\r\nL11\r\n\r"},
      // The file's first line end (before number 1) counts: L1 stands on the second line.
      {2, 2, true, "    3 L3\r\n    4 L4\r\n    5 L5\r\n    6 L6\r\n\r"},
  };
  for (auto& c : cases) {
    Engine e;
    paging(e.p, 0, 4, 1);
    e.p.settings.line_numbers_on = c.numbers;
    e.page_range(c.first, c.last);
    std::string text;
    for (int i = 1; i <= 12; ++i) text += "L" + std::to_string(i) + "\n";
    EXPECT_EQ(visible(e.print(text)), visible(c.expected)) << c.first << "-" << c.last;
  }
}

std::string gathered(PrintCore& p) {
  std::string s(reinterpret_cast<char*>(output_base(p)), p.job.out_count);
  reset_output_buffer(p);
  return s;
}

TEST(EnginePage, DatesAndTimes) {
  Engine e;
  PrintCore& p = e.p;
  struct {
    uint8_t month, day;
    uint16_t year;
    const char* text;
  } dates[] = {{3, 5, 2026, "Mar.  5 2026 "},
               {12, 31, 1999, "Dec. 31 1999 "},
               {5, 1, 1980, "May   1 1980 "},
               {13, 1, 2000, "BOGUS DATE   "},
               {0, 0, 1980, "      0 1980 "}};
  for (auto& d : dates) {
    print_date(p, d.month, d.day, d.year);
    EXPECT_EQ(gathered(p), d.text);
  }
  struct {
    uint8_t hour, minute;
    const char* text;
  } times[] = {{0, 7, " 12:07 AM"},
               {12, 0, " 12:00 PM"},
               {13, 5, "  1:05 PM"},
               {11, 59, " 11:59 AM"},
               {23, 30, " 11:30 PM"}};
  for (auto& t : times) {
    print_time(p, t.hour, t.minute);
    EXPECT_EQ(gathered(p), t.text);
  }
  put_number(p, 42, 5);
  put_number(p, 7, 1);
  put_number(p, 0, 2);
  put_number(p, 1234, 3);  // any other count gives five places
  EXPECT_EQ(gathered(p), "   427 0 1234");
}

std::string rule(char l, char c1, char c2, char r) {
  std::string s(1, l);
  s += std::string(15, '\xC4') + c1 + std::string(25, '\xC4') + c2 + std::string(10, '\xC4') + c2 +
       std::string(23, '\xC4') + r + "\r\n";
  return s;
}

TEST(EnginePage, HeaderBytes) {
  Engine e;
  PrintCore& p = e.p;
  std::string name = "c:\\docs\\report.txt";
  std::copy(name.begin(), name.end(), p.job.job_file_name);
  DateTime now{2026, 3, 5, 4, 0, 7, 0, 0};
  uint16_t file_time = (13 << 11) | (5 << 5), file_date = ((1999 - 1980) << 9) | (12 << 5) | 31;
  print_header_at(p, now, file_time, file_date);
  std::string out = gathered(p);
  std::string expected =
      std::string("\xDA") + std::string(15, '\xC4') + "\xC2" + std::string(60, '\xC4') + "\xBF\r\n";
  expected +=
      "\xB3 Filename:     \xB3 C:\\DOCS\\REPORT.TXT" + std::string(59 - 18, ' ') + "\xB3\r\n";
  expected += rule('\xC3', '\xC5', '\xC2', '\xB4');
  expected +=
      "\xB3 Current date: \xB3 Mar.  5 2026  12:07 AM  \xB3"
      "File Date:\xB3 Dec. 31 1999   1:05 PM\xB3\r\n";
  expected += rule('\xC0', '\xC1', '\xC1', '\xD9');
  expected += "\r\n";
  EXPECT_EQ(out.size(), 402u);
  EXPECT_EQ(visible(out), visible(expected));

  // The clock and the file's own time reach it through print_header.
  e.m.set_time(now);
  uint16_t h = 0;
  ASSERT_EQ(p.dos().create("IN.TXT", 0, h), 0);
  ASSERT_EQ(p.dos().set_file_time(h, file_time, file_date), 0);
  p.job.input_handle = h;
  print_header(p);
  EXPECT_EQ(visible(gathered(p)), visible(expected));
  p.dos().close(h);
}

TEST(EnginePage, HeaderNameAndBoxMode) {
  Engine e;
  PrintCore& p = e.p;
  std::string name = std::string(
                         "ab\x01"
                         "c") +
                     std::string(70, 'x');
  std::copy(name.begin(), name.begin() + 65, p.job.job_file_name);
  p.settings.box_mode = 1;
  print_header_at(p, DateTime{2026, 1, 2, 0, 9, 3, 0, 0}, 0, (1 << 5) | 1);
  std::string out = gathered(p);
  ASSERT_EQ(out.size(), 402u);
  EXPECT_EQ(out.substr(0, 3), "+--");
  // Upper case, control bytes left out, 55 characters at most.
  EXPECT_EQ(out.substr(80, 18 + 55 + 7),
            "| Filename:     | ABC" + std::string(52, 'X') + "    |\r\n");
  EXPECT_EQ(out.substr(160, 17), "+---------------+");
}

TEST(EnginePage, FinalFormFeedRule) {
  Engine e;
  PrintJob& j = e.p.job;
  j.last_char = 'a';
  j.page_empty = false;
  j.line_count = 0;
  EXPECT_TRUE(final_form_feed_due(e.p));
  j.last_char = 0x0C;
  EXPECT_FALSE(final_form_feed_due(e.p));
  j.last_char = 'a';
  j.page_empty = true;
  EXPECT_FALSE(final_form_feed_due(e.p));
  j.page_empty = false;
  j.abort_code = abort_code::at_sheet;
  EXPECT_FALSE(final_form_feed_due(e.p));
  j.abort_code = abort_code::go_on;
  j.redirect_active = true;
  e.p.settings.redirect_codes_off = 1;
  EXPECT_FALSE(final_form_feed_due(e.p));
  e.p.settings.redirect_codes_off = 0;
  EXPECT_TRUE(final_form_feed_due(e.p));
}

TEST(EnginePage, AskPageLength) {
  Engine e;
  PrintCore& p = e.p;
  e.m.type("70");
  e.m.key(key::enter);
  e.m.key(key::enter);  // an empty skip entry asks again
  e.m.type("300");
  e.m.key(key::enter);
  ask_page_length(p);
  EXPECT_EQ(p.settings.page_length, 255);  // the skip lines above it raise it
  EXPECT_EQ(p.settings.skip_lines, 255);
  EXPECT_EQ(p.settings.printable_lines, 0);
  e.m.key(key::esc);
  e.m.type("6");
  e.m.key(key::enter);
  ask_page_length(p);
  EXPECT_EQ(p.settings.page_length, 255);
  EXPECT_EQ(p.settings.skip_lines, 6);
  EXPECT_EQ(p.settings.printable_lines, 249);
  // The prompt's texts.
  e.m.type("66");
  e.m.key(key::enter);
  EXPECT_THROW(ask_page_length(p), ScriptEnd);
  EXPECT_EQ(e.m.text(11, 25, 32), "Enter lines to skip. (usually 8)");
  EXPECT_EQ(e.m.text(14, 25, 11), "Set at:   6");
  EXPECT_EQ(e.m.text(15, 25, 14), "[Esc] to leave");
}

}  // namespace
}  // namespace qv::test
