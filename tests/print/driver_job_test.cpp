// Whole print jobs: tagged files in screen order with their copies, the cursor file's
// confirmation, the abort prompt's answers, the end-of-file rules.
#include <cstring>

#include "console/input.h"
#include "print/driver_fixture.h"
#include "print/print_job_driver.h"

namespace qv::test {
namespace {

constexpr uint16_t kEsc = 0x011B, kEnter = 0x1C0D, kBackspace = 0x0E08;

TEST_F(DriverTest, TaggedFilesInScreenOrderWithTheirCopies) {
  write("A.TXT", "alpha\n");
  write("B.TXT", "bravo\n");
  write("C.TXT", "charlie\n");
  write("D.TXT", "delta\n");
  paint();
  p.settings.header_off = 0;
  p.settings.line_numbers_on = 1;
  tag(5);
  tag(6);
  tag(7);
  p.browser.copies_table[0] = 2;  // A.TXT
  cursor(8);                    // D.TXT: not printed after tagged files
  std::string out = run_job();

  EXPECT_EQ(count(out, "Filename:"), 4);  // 2 + 1 + 1 runs, each with its header
  size_t a1 = out.find("A.TXT"), a2 = out.find("A.TXT", a1 + 1), b = out.find("B.TXT"),
         c = out.find("C.TXT");
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(a1, a2);
  EXPECT_LT(a2, b);
  EXPECT_LT(b, c);
  EXPECT_EQ(count(out, "alpha"), 2);
  EXPECT_EQ(count(out, "    1 alpha"), 2);  // line numbers from 1 in every copy
  EXPECT_EQ(count(out, "    1 charlie"), 1);
  EXPECT_EQ(out.find("delta"), std::string::npos);
  EXPECT_FALSE(tagged(5) || tagged(6) || tagged(7));
  EXPECT_EQ(p.browser.copies_table[0], 1);
  EXPECT_EQ(p.con.cur_row, 8);  // the cursor is back where it was
}

TEST_F(DriverTest, CursorFileConfirmation) {
  write("A.TXT", "alpha\n");
  write("B2.TXT", "typed path\n");
  struct Case {
    const char* what;
    std::vector<uint16_t> keys;
    std::string printed;  // empty: nothing at all
  } cases[] = {
      {"Esc", {kEsc}, ""},
      {"Enter", {kEnter}, "alpha"},
      {"another path", {0x3042, '2', '.', 'T', 'X', 'T', kEnter}, "typed path"},  // 'B' first
      {"typed then Esc", {0x3042, '2', kEsc}, ""},
      {"empty entry keeps the name", {0x3042, kBackspace, kEnter}, "alpha"},
  };
  for (const Case& c : cases) {
    paint();
    cursor(5);
    for (uint16_t k : c.keys) m.key(k < 0x100 ? static_cast<uint16_t>(k) : k);
    std::string out = run_job();
    if (c.printed.empty())
      EXPECT_EQ(out, "") << c.what;  // no form feed either
    else
      EXPECT_NE(out.find(c.printed), std::string::npos) << c.what << ": " << out;
    EXPECT_TRUE(m.script_empty()) << c.what;
    disk.write("OUT.PRN", "");
  }
}

TEST_F(DriverTest, ConfirmationWindowShowsTheName) {
  write("A.TXT", "alpha\n");
  paint();
  cursor(5);
  open_output();
  EXPECT_THROW(print_job(p), ScriptEnd);  // waiting at the confirmation
  EXPECT_EQ(m.text(5, 1, 5), "A.TXT");
  EXPECT_EQ(m.char_at(4, 0), 0xC9);   // frame one row above, one column left
  EXPECT_EQ(m.char_at(6, 13), 0xBC);  // one row below, twelve columns right
  EXPECT_EQ(m.attr_at(5, 1), p.settings.highlite_attr);
}

TEST_F(DriverTest, ClicksAnswerTheConfirmation) {
  write("A.TXT", "alpha\n");
  paint();
  cursor(5);
  m.click(40, 12, 1);  // right: no job
  EXPECT_EQ(run_job(), "");
  paint();
  cursor(5);
  m.click(40, 12, 0);  // left: print
  EXPECT_NE(run_job().find("alpha"), std::string::npos);
}

// A file long enough for the Esc test to run during its first copy.
std::string long_text(const std::string& word, int lines) {
  std::string s;
  for (int i = 0; i < lines; ++i) s += word + " " + std::to_string(i) + "\n";
  return s;
}

TEST_F(DriverTest, AbortPromptAnswers) {
  struct Case {
    const char* what;
    uint16_t answer;
    int first_copies;  // complete copies of the first file
    bool second_file;
  } cases[] = {
      {"T skips this file's other copy", 'T', 0, true},
      {"Esc stops the job", kEsc, 0, false},
      {"C goes on", 'C', 2, true},
  };
  for (const Case& c : cases) {
    write("A.TXT", long_text("alpha", 400));
    write("B.TXT", "bravo\n");
    paint();
    tag(5);
    tag(6);
    p.browser.copies_table[0] = 2;
    m.keys({kEsc, c.answer});
    std::string out = run_job();
    EXPECT_EQ(count(out, "alpha 399"), c.first_copies) << c.what;
    EXPECT_EQ(out.find("bravo") != std::string::npos, c.second_file) << c.what;
    disk.write("OUT.PRN", "");
  }
}

TEST_F(DriverTest, EndOfFileCarriageReturnAndFormFeed) {
  struct Case {
    const char* text;
    const char* tail;  // the end of the output
  } cases[] = {
      {"plain\n", "plain\r\n\r\x0C"},
      {"ends in a form feed\n\x0C", "feed\r\n\x0C\r\n\r"},  // no second form feed
      {"no final line feed", "no final line feed\r\x0C"},
  };
  for (const Case& c : cases) {
    write("A.TXT", c.text);
    paint();
    cursor(5);
    m.key(kEnter);
    std::string out = run_job();
    std::string tail = c.tail;
    ASSERT_GE(out.size(), tail.size()) << c.text;
    EXPECT_EQ(out.substr(out.size() - tail.size()), tail) << c.text;
  }
}

TEST_F(DriverTest, EscAtASheetPrompt) {
  // Keys typed while formatting go to the Esc test, so the later sheets get clicks.
  struct Case {
    const char* what;
    bool esc_first;
    int clicks;
    bool a_second_page, b_printed;
  } cases[] = {
      {"Esc at the first sheet ends the job", true, 0, false, false},
      {"clicks feed every sheet", false, 3, true, true},
  };
  for (const Case& c : cases) {
    write("A.TXT", "first page\n\x0Csecond page\n");
    write("B.TXT", "bravo\n");
    p.settings.single_sheet = 1;
    paint();
    tag(5);
    tag(6);
    if (c.esc_first) m.key(kEsc);
    for (int i = 0; i < c.clicks; ++i) m.click(40, 20);
    std::string out;
    try {
      out = run_job();
    } catch (const ScriptEnd&) {
      ADD_FAILURE() << c.what << ": waited for more keys\n" << m.dump();
      continue;
    }
    EXPECT_EQ(out.find("second page") != std::string::npos, c.a_second_page) << c.what;
    EXPECT_EQ(out.find("bravo") != std::string::npos, c.b_printed) << c.what;
    EXPECT_TRUE(m.script_empty()) << c.what;
    disk.write("OUT.PRN", "");
  }
}

TEST_F(DriverTest, MissingFileEndsTheJobAndKeepsLaterTags) {
  write("A.TXT", "alpha\n");
  write("B.TXT", "bravo\n");
  paint();
  tag(5);
  tag(6);
  disk.write("A.TXT", "");
  std::remove(disk.at("A.TXT").c_str());
  std::string out = run_job();
  EXPECT_EQ(out.find("bravo"), std::string::npos);
  EXPECT_TRUE(tagged(6));
  EXPECT_FALSE(m.tones.empty());
}

// The named device is the file being printed: the copy reads what the file held when
// it began, so the job ends. Every sheet waits for a click; a job that kept reading its
// own output would run out of them.
TEST_F(DriverTest, FilePrintedIntoItselfEnds) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\n";
  write("A.TXT", text);
  p.settings.print_mode = 1;
  p.settings.page_length = 8;
  p.settings.skip_lines = 2;
  p.settings.printable_lines = 6;
  paint();
  tag(5);
  std::string once = run_job();
  int sheets = count(once, "\x0C");
  ASSERT_GT(sheets, 3);

  p.settings.single_sheet = 1;
  p.settings.output_device = 2;
  uint8_t* d = p.settings.device_name;
  d[1] = 5;
  std::memcpy(d + 2, "A.TXT", 6);
  paint();
  tag(5);
  for (int i = 0; i < sheets + 2; ++i) m.click(40, 20);
  ASSERT_TRUE(open_output_device(p));
  try {
    print_job(p);
  } catch (const ScriptEnd&) {
    ADD_FAILURE() << "more sheets than the file has";
  }
  p.dos().close(p.job.output_handle);
  EXPECT_EQ(disk.read("A.TXT"), text + once);
}

TEST_F(DriverTest, CopiesQuestion) {
  write("A.TXT", "alpha\n");
  paint();
  cursor(5);
  struct Case {
    const char* typed;
    uint8_t stored;
  } cases[] = {{"150\r", 99}, {"7\r", 7}, {"\r", 7}, {"0\r", 1}};
  for (const Case& c : cases) {
    m.type(c.typed);
    ask_copies(p);
    EXPECT_EQ(p.browser.copies_table[0], c.stored) << c.typed;
    EXPECT_EQ(p.job.copies_left, c.stored) << c.typed;
  }
  m.key(kEsc);
  ask_copies(p);
  EXPECT_EQ(p.browser.copies_table[0], 1);
  EXPECT_EQ(p.con.cur_row, 5);
}

TEST_F(DriverTest, CopiesFieldOnRowZero) {
  show_copies(p, 12);
  EXPECT_EQ(m.text(0, 0, 17), " Copies:    12   ");
  EXPECT_EQ(m.attr_at(0, 16), p.settings.mark_attr);
}

TEST(PrinterJobTitle, FileNameOrCount) {
  struct Case {
    std::vector<std::string> files;
    bool dos;
    const char* title;
  } cases[] = {
      {{"report.txt"}, false, "report.txt"},
      {{"/home/me/letters/to-anna.txt"}, false, "to-anna.txt"},
      {{"notes\\a:b.txt"}, false, "notes\\a:b.txt"},  // a host name may hold both
      {{"C:\\DOCS\\NOTES.TXT"}, true, "NOTES.TXT"},
      {{"A:README"}, true, "README"},
      {{"-"}, false, "standard input"},
      {{"a.txt", "b.txt"}, false, "2 files"},
      {{"A.TXT", "B.TXT", "C.TXT", "A.TXT"}, true, "4 files"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(printer_job_title(c.files, c.dos ? kDosSeparators : "/"), c.title) << c.files[0];
}

}  // namespace
}  // namespace qv::test
