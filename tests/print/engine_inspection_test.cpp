// The file inspection: its answers and its report.
#include <gtest/gtest.h>

#include <string>

#include "print/engine_fixture.h"
#include "print/inspection.h"
#include "print/print_engine.h"

namespace qv::test {
namespace {

// One input with the answers expected for it. A margin of 999 means none was stored. margin_known
// tells the two reasons apart: false when a line from the third on has no indent, true when no
// line there could be a candidate.
struct Answer {
  const char* name;
  std::string data;
  bool form_feed, tab, margin_known;
  uint16_t margin, longest;
};

TEST(EngineInspection, Answers) {
  // Lengths are recorded when a newline is examined, and the last byte is not, so a closing line
  // never counts. In the row with margin 1, the final "   B" would give 4, but the answer is 1,
  // from the "A" after the tab. The count starts again after a tab: "ab\tcdef" gives 4, not 7.
  Answer cases[] = {
      {"three short lines", "abc\nabcde\nab\n", false, false, false, 999, 5},
      {"the first line is not counted", std::string(20, 'a') + "\nab\nabc\nx\n", false, false,
       false, 999, 3},
      {"common margin from the third line", "x\nyy\n  a\n    b\n  c\n", false, false, true, 2, 5},
      {"a tab ends the length count", "x\nab\tcdef\nz", false, true, false, 999, 4},
      {"form feed", "a\n\fb\nc", true, false, false, 999, 1},
      {"a tab counts as one blank of the margin", "x\ny\n\tA\n   B\n", false, true, true, 1, 1},
      {"carriage returns are not counted", "a\r\nbbb\r\n  c\r\n", false, false, true, 2, 3},
      {"empty and blank lines are no candidates", "a\nb\n\n   \n  c\n", false, false, true, 2, 3},
      {"the last byte is not examined", "a\nb\n\t", false, false, true, 999, 1},
      {"empty", "", false, false, true, 999, 0},
  };
  for (const Answer& c : cases) {
    // A new Engine for each row keeps flags and maxima of one input from reaching the next.
    Engine e;
    inspect_data(e.p, reinterpret_cast<const uint8_t*>(c.data.data()),
                 static_cast<uint32_t>(c.data.size()));
    const PrintJob& j = e.p.job;
    EXPECT_EQ(j.has_form_feed, c.form_feed) << c.name;
    EXPECT_EQ(j.has_tab, c.tab) << c.name;
    EXPECT_EQ(j.margin_known, c.margin_known) << c.name;
    EXPECT_EQ(j.common_margin, c.margin) << c.name;
    EXPECT_EQ(j.longest_line, c.longest) << c.name;
  }
}

TEST(EngineInspection, FileAndReport) {
  Engine e;
  e.disk.write("DOC.TXT", "x\nyy\n  a\n    b\n\t\n");
  std::string name = "DOC.TXT";
  std::copy(name.begin(), name.end(), e.p.job.job_file_name);
  ASSERT_TRUE(inspect_job_file(e.p));
  EXPECT_EQ(e.p.job.common_margin, 2);
  // No key is scripted, so the report's wait ends in ScriptEnd and leaves the window on the screen
  // for the checks below.
  EXPECT_THROW(show_inspection_report(e.p, true), ScriptEnd);
  EXPECT_EQ(e.m.text(7, 29, 7), "DOC.TXT");
  EXPECT_EQ(e.m.attr_at(7, 29), e.p.settings.mark_attr);
  EXPECT_EQ(e.m.text(8, 29, 17), "FORMFEEDS:     No");
  EXPECT_EQ(e.m.text(9, 29, 17), "LEFT MARGIN:    2");
  EXPECT_EQ(e.m.text(10, 29, 17), "TABS:         Yes");
  // The report shows one less than the stored length: "    b" is counted as 5.
  EXPECT_EQ(e.m.text(11, 29, 17), "LONGEST LINE:   4");
  EXPECT_EQ(e.m.attr_at(13, 48), e.p.settings.normal_attr);  // the shadow

  // Silent: no wait, the screen as it was.
  Engine s;
  s.disk.write("DOC.TXT", "a\nb\nc\n");
  std::copy(name.begin(), name.end(), s.p.job.job_file_name);
  std::string screen = s.m.dump();
  inspect_file(s.p, true);
  EXPECT_FALSE(s.p.job.margin_known);
  EXPECT_EQ(s.m.dump(), screen);
}

TEST(EngineInspection, ReportLimitsAndNoMargin) {
  Engine e;
  // The long run stands second because the first line is not counted, and "c" follows so that the
  // run's newline is not the last byte. The unindented "c" also rules out a margin.
  std::string data = "a\n" + std::string(1500, 'b') + "\nc\n";
  inspect_data(e.p, reinterpret_cast<const uint8_t*>(data.data()),
               static_cast<uint32_t>(data.size()));
  // The length stops at 999 for 1500 characters, and the report then shows 998.
  EXPECT_EQ(e.p.job.longest_line, 999);
  EXPECT_THROW(show_inspection_report(e.p, true), ScriptEnd);
  EXPECT_EQ(e.m.text(9, 42, 4), "  No");
  EXPECT_EQ(e.m.text(11, 42, 4), " 998");
}

// A line or two: no line counts for the margin, so none is shown (not the unset 999).
TEST(EngineInspection, TooFewLinesShowNoMargin) {
  Engine e;
  std::string data = "hello\n";
  inspect_data(e.p, reinterpret_cast<const uint8_t*>(data.data()),
               static_cast<uint32_t>(data.size()));
  // margin_known alone does not prove a margin: it stays true here, so 999 has to be checked as
  // well.
  EXPECT_TRUE(e.p.job.margin_known);
  EXPECT_EQ(e.p.job.common_margin, 999);  // the formatter still sees "none found"
  EXPECT_THROW(show_inspection_report(e.p, true), ScriptEnd);
  EXPECT_EQ(e.m.text(9, 42, 4), "  No");
}

TEST(EngineInspection, MissingFileGivesNoReport) {
  Engine e;
  std::string name = "NONE.TXT";
  std::copy(name.begin(), name.end(), e.p.job.job_file_name);
  // A stale answer from an earlier file: the inspection must reset it even when the file cannot be
  // opened.
  e.p.job.has_tab = true;
  std::string screen = e.m.dump();
  EXPECT_FALSE(inspect_job_file(e.p));
  EXPECT_FALSE(e.p.job.has_tab);
  EXPECT_TRUE(e.p.job.margin_known);
  EXPECT_EQ(e.p.job.common_margin, 999);
  inspect_file(e.p, false);  // no wait, nothing drawn
  EXPECT_EQ(e.m.dump(), screen);
}

}  // namespace
}  // namespace qv::test

namespace qv::test {
namespace {

// In a UTF-8 file the longest line counts columns: accents one, CJK two, marks none.
TEST(EngineInspection, Utf8LongestLineCountsColumns) {
  struct {
    const char* name;
    std::string line;
    uint16_t columns, bytes;
  } const cases[] = {
      {"accents", "Caf\u00e9 cr\u00e8me", 10, 12},
      {"CJK", "\u4e2d\u6587\u4e2d", 6, 9},
      {"combining marks", "e\u0301e\u0301", 2, 6},
      {"bad bytes one column each", "a\x80\xC3", 3, 3},
  };
  for (const auto& c : cases) {
    Engine e;
    // The tested line is second, since the first is not counted. "  y" ends at the unexamined last
    // byte; were it measured, its 3 columns would hide the 2 expected for combining marks.
    e.disk.write("DOC.TXT", "x\n" + c.line + "\r\n  y\n");
    std::string name = "DOC.TXT";
    std::copy(name.begin(), name.end(), e.p.job.job_file_name);
    ASSERT_TRUE(inspect_job_file(e.p));
    bool valid = c.columns != c.bytes;  // the last case is no UTF-8: it counts bytes
    EXPECT_EQ(e.p.job.longest_line, valid ? c.columns : c.bytes) << c.name;
    e.p.job.encoding = TextEncoding::utf8;
    ASSERT_TRUE(inspect_job_file(e.p));
    EXPECT_EQ(e.p.job.longest_line, c.columns) << c.name << ", forced";
    // Here each byte is one column, so the two accented letters, two bytes each, raise 10 to 12.
    e.p.job.encoding = TextEncoding::cp437;
    ASSERT_TRUE(inspect_job_file(e.p));
    EXPECT_EQ(e.p.job.longest_line, c.bytes) << c.name << ", code page 437";
  }
}

}  // namespace
}  // namespace qv::test
