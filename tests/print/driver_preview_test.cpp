// The page-count preview: the table, the counts per mode, Esc while counting.
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "console/input.h"
#include "print/driver_fixture.h"
#include "print/preview.h"

namespace qv::test {
namespace {

constexpr uint16_t kEsc = 0x011B;

std::string lines(int n, bool blank_between) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + (blank_between ? "\n\n" : "\n");
  return s;
}

struct PreviewTest : DriverTest {
  PreviewTest() {
    p.settings.page_length = 12;
    p.settings.skip_lines = 2;
    p.settings.printable_lines = 10;
  }
  std::string count_at(int mode) { return m.text(18 + mode, 45, 5); }
};

TEST_F(PreviewTest, TableAndCountsPerMode) {
  // 30 lines with an empty line after each: modes 0 and 1 print 60 lines, 2 keeps them,
  // 3 drops the empty ones.
  write("A.TXT", lines(30, true));
  paint();
  cursor(5);
  p.settings.print_mode = 2;
  m.click(40, 12, 1);  // a right click closes the table (a key would be taken while counting)
  preview();
  EXPECT_TRUE(m.script_empty());
  EXPECT_EQ(p.settings.print_mode, 2);  // restored
  EXPECT_FALSE(p.job.count_only);
  EXPECT_EQ(disk.exists("OUT.PRN"), false);

  // The same counts as the engine gives each mode, shown in the table.
  uint32_t expect[4];
  p.job.count_only = true;
  for (uint8_t mode = 0; mode < 4; ++mode) {
    std::memcpy(p.job.job_file_name, "A.TXT", 6);
    expect[mode] = count_pages(p, mode);
  }
  p.job.count_only = false;
  EXPECT_GT(expect[1], expect[3]);
  m.mouse_move(40, 12);
  EXPECT_THROW(preview(), ScriptEnd);  // stopped while the table waits
  for (int mode = 0; mode < 4; ++mode) {
    char want[8];
    std::snprintf(want, sizeof want, "%5u", expect[mode]);
    EXPECT_EQ(count_at(mode), want) << "mode " << mode;
  }
}

// With "delete left margin" the preview inspects the file as printing does, so the
// count is the number of sheets printing produces.
TEST_F(PreviewTest, CountsMatchPrintingWithDeleteLeftMargin) {
  std::string text = "first line\n";
  for (int i = 0; i < 40; ++i) text += std::string(30, ' ') + "words that fit once moved left\n";
  write("A.TXT", text);
  p.settings.right_margin = 40;
  p.settings.print_mode = 1;
  p.settings.delete_left_margin = 1;
  paint();
  cursor(5);
  m.key(0x1C0D);
  std::string printed = run_job();
  int sheets = count(printed, "\x0C");
  p.job.count_only = true;
  std::memcpy(p.job.job_file_name, "A.TXT", 6);
  p.job.common_margin = 999;  // forget the printing's inspection: counting makes its own
  p.job.margin_known = false;
  EXPECT_EQ(count_pages(p, 1), sheets);
  p.settings.delete_left_margin = 0;
  EXPECT_GT(count_pages(p, 1), sheets);  // the indented lines would wrap
  p.job.count_only = false;
}

// Counts and line numbers run past 65,535.
TEST_F(PreviewTest, CountsAndLineNumbersPastSixteenBits) {
  std::string text;
  for (int i = 0; i < 70000; ++i) text += "x\n";
  write("A.TXT", text);
  p.settings.page_length = 1;
  p.settings.skip_lines = 0;
  p.settings.printable_lines = 1;
  p.job.count_only = true;
  std::memcpy(p.job.job_file_name, "A.TXT", 6);
  EXPECT_EQ(count_pages(p, 1), 70000u);
  p.job.count_only = false;

  p.settings.page_length = 66;
  p.settings.printable_lines = 60;
  p.settings.print_mode = 1;
  p.settings.line_numbers_on = 1;
  paint();
  cursor(5);
  m.key(0x1C0D);
  std::string printed = run_job();
  EXPECT_NE(printed.find("65536 x"), std::string::npos);
  EXPECT_NE(printed.find("70000 x"), std::string::npos);
  EXPECT_EQ(count(printed, "    1 x"), 1);  // numbering does not start over at 65,536

  // The table shows a count past 99,999 whole, right-aligned as the short ones.
  text.clear();
  for (int i = 0; i < 123456; ++i) text += "x\n";
  write("A.TXT", text);
  p.settings.page_length = 1;
  p.settings.skip_lines = 0;
  p.settings.printable_lines = 1;
  p.settings.line_numbers_on = 0;
  paint();
  cursor(5);
  m.mouse_move(40, 12);
  EXPECT_THROW(preview(), ScriptEnd);  // stopped while the table waits
  for (int mode = 1; mode < 4; ++mode)
    EXPECT_EQ(m.text(18 + mode, 31, 29), "             123456 page(s). ") << "mode " << mode;
}

TEST_F(PreviewTest, WindowText) {
  write("A.TXT", "short\n");
  paint();
  cursor(5);
  EXPECT_THROW(preview(), ScriptEnd);  // the table waits for a key
  EXPECT_EQ(m.text(16, 1, 5), "A.TXT");
  EXPECT_EQ(m.text(16, 13, 17), " In print mode   ");
  EXPECT_EQ(m.char_at(16, 30), 0xBA);
  EXPECT_EQ(m.char_at(17, 1), 0xCD);
  for (int mode = 0; mode < 4; ++mode) {
    EXPECT_EQ(m.char_at(18 + mode, 24), '0' + mode);
    EXPECT_EQ(m.text(18 + mode, 45, 15), "    1 page(s). ");  // shorter than a page
  }
}

TEST_F(PreviewTest, EscStopsCountingWithoutWaiting) {
  write("A.TXT", lines(400, false));
  paint();
  cursor(5);
  m.key(kEsc);       // taken while mode 0 counts
  preview();  // returns at once: no prompt, no other mode counted, no key awaited
  EXPECT_EQ(p.job.abort_code, abort_code::this_file);
  EXPECT_EQ(p.settings.print_mode, 0);
  EXPECT_FALSE(p.job.count_only);
}

// A directory has no pages: the table would claim one for every mode.
TEST_F(PreviewTest, DirectoryIsNoTextFile) {
  std::filesystem::create_directory(disk.at("SUB"));
  write("A.TXT", "short\n");
  paint();
  int row = 5;
  while (row < 24 && m.text(row, 1, 3) != "SUB") ++row;
  ASSERT_LT(row, 24) << m.dump();
  cursor(row);
  std::string before = m.text(18, 0, 80);
  bool stopped = false;
  try {
    preview();
  } catch (const ScriptEnd&) {
    stopped = true;  // the message would not wait for a key
  }
  EXPECT_FALSE(stopped) << m.dump();
  EXPECT_EQ(m.text(18, 0, 80), before);  // no table left behind
  EXPECT_FALSE(m.tones.empty());         // the low chime of the message
  EXPECT_FALSE(p.job.count_only);
  EXPECT_EQ(p.con.cur_row, row);
}

}  // namespace
}  // namespace qv::test
