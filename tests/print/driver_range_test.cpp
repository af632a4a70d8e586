// The page range prompt, a range over several copies, and the progress window.
#include "console/input.h"
#include "print/driver_fixture.h"
#include "print/print_job_driver.h"

namespace qv::test {
namespace {

// Runs whole print jobs on scripted keys, then checks which pages reached OUT.PRN and what the
// progress window shows. Keys have to be queued before print_job starts, because its prompts read
// them while it runs, and the output handle is closed before the file is read back. RangeTest
// prints thirty numbered lines, so the line numbers found in the output tell which pages were
// printed.
constexpr uint16_t kEsc = 0x011B, kEnter = 0x1C0D;

std::string numbered_lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "line " + std::to_string(i) + "\n";
  return s;
}

struct RangeTest : DriverTest {
  RangeTest() {
    p.settings.print_mode = 1;
    p.settings.page_length = 8;
    p.settings.skip_lines = 2;
    p.settings.printable_lines = 6;
    write("A.TXT", numbered_lines(30));
  }
  // The Enter queued first is taken before the typed strings, which answer the range questions in
  // turn. The range request and the copy count are set after the two resets, so these cannot undo
  // them.
  std::string range_job(std::initializer_list<const char*> typed, int copies = 1) {
    paint();
    cursor(5);
    m.key(kEnter);
    for (const char* t : typed) m.type(t);
    open_output();
    reset_job_flags(p);
    clear_page_range(p);
    p.job.page_range_print = true;  // Ctrl-P
    p.job.copies_left = static_cast<int16_t>(copies);
    print_job(p);
    p.dos().close(p.job.output_handle);
    return disk.read("OUT.PRN");
  }
};

TEST_F(RangeTest, PromptRules) {
  std::string out = range_job({"x\r", "0\r", "\r"});  // bad entry asks again; 0 is page 1
  EXPECT_EQ(p.job.start_page, 1);
  EXPECT_EQ(p.job.last_page, 1);  // empty: the start page
  EXPECT_EQ(p.job.print_now, 1);
  EXPECT_FALSE(m.tones.empty());  // the bad entry beeped
  EXPECT_NE(out.find("line 1\r"), std::string::npos);
  EXPECT_EQ(out.find("line 7\r"), std::string::npos);

  m.tones.clear();
  range_job({"3\r", "2\r", "4\r"});  // a last page before the first asks again
  EXPECT_EQ(p.job.start_page, 3);
  EXPECT_EQ(p.job.last_page, 4);
  EXPECT_TRUE(m.script_empty());
}

TEST_F(RangeTest, EscCancelsAtEitherQuestion) {
  for (uint16_t second : {uint16_t{0}, uint16_t{1}}) {
    paint();
    cursor(5);
    m.key(kEnter);
    // The first pass presses Esc at the first question; the second answers it with 2 and presses
    // Esc at the next.
    if (second) m.type("2\r");
    m.key(kEsc);
    open_output();
    reset_job_flags(p);
    p.job.page_range_print = true;
    print_job(p);
    p.dos().close(p.job.output_handle);
    std::string out = disk.read("OUT.PRN");
    EXPECT_EQ(out, "");
    EXPECT_EQ(p.job.print_now, 0xFF);
  }
}

TEST_F(RangeTest, EveryCopyPrintsTheRange) {
  std::string one = range_job({"2\r", "3\r"}, 1);
  // Emptied so that the second job's bytes stand alone, as the comparison with one + one needs.
  disk.write("OUT.PRN", "");
  std::string two = range_job({"2\r", "3\r"}, 2);
  ASSERT_FALSE(one.empty());
  EXPECT_EQ(two, one + one);
  EXPECT_EQ(one.find("line 5\r"), std::string::npos);  // page 1 skipped
  EXPECT_NE(one.find("line 6\r"), std::string::npos);
  EXPECT_EQ(one.find("line 17\r"), std::string::npos);  // page 4 not printed
}

TEST_F(RangeTest, TaggedFilesStartAtPageOneWithTheLastRange) {
  // No key is queued, so a range prompt here would find the script at its end.
  paint();
  tag(5);
  open_output();
  reset_job_flags(p);
  p.job.page_range_print = true;  // Ctrl-P with a tagged file
  p.job.start_page = 3;           // left from an earlier range
  p.job.last_page = 2;
  print_job(p);
  p.dos().close(p.job.output_handle);
  std::string out = disk.read("OUT.PRN");
  EXPECT_NE(out.find("line 1\r"), std::string::npos);
  EXPECT_NE(out.find("line 10\r"), std::string::npos);
  EXPECT_EQ(out.find("line 12\r"), std::string::npos);  // page 3 on is not printed
}

TEST_F(DriverTest, ProgressWindowAndBar) {
  std::string text;
  while (text.size() < 2560 + 200) text += "a line of the file to print\n";
  text +=
      "\x0C"
      "second page\n";
  write("A.TXT", text);
  p.settings.single_sheet = 1;
  paint();
  cursor(5);
  m.keys({kEnter, 'x'});  // confirm, then the first sheet; the second sheet prompt stops here
  open_output();
  EXPECT_THROW(print_job(p), ScriptEnd);
  EXPECT_EQ(m.text(2, 3, 5), "A.TXT");
  EXPECT_EQ(m.text(2, 20, 10), " PAGE # : ");
  EXPECT_EQ(m.text(2, 45, 31), " Printing. Press [Esc] to abort");
  EXPECT_EQ(m.attr_at(2, 45), 0x07);
  // 99 lines of 28 bytes, the form feed and 12 more bytes make 2785, so a cell stands for 2785 /
  // 74 = 37 bytes and cells is 1 + 2560 / 37 = 70. The run of C4h is then checked at columns 3 and
  // 72, DBh at 73 and B2h at 74.
  uint32_t per_cell = static_cast<uint32_t>(text.size() / 74);
  int cells = static_cast<int>(1 + 2560 / per_cell);
  EXPECT_EQ(m.char_at(3, 2), 0xB0);
  EXPECT_EQ(m.char_at(3, 3), 0xC4);
  EXPECT_EQ(m.attr_at(3, 3), p.settings.pointer_attr);
  EXPECT_EQ(m.char_at(3, 2 + cells), 0xC4);
  EXPECT_EQ(m.char_at(3, 3 + cells), 0xDB);
  EXPECT_EQ(m.char_at(3, 4 + cells), 0xB2);
  EXPECT_EQ(m.char_at(3, 77), 0xB0);
}

}  // namespace
}  // namespace qv::test
