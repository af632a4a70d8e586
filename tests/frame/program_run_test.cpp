// Whole runs of the program on the headless machine: start, browse, quit, and the
// configuration file it leaves; odd records it must survive; the print path's notice.
#include "frame/program_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "console/input.h"
#include "frame/print_path.h"
#include "frame_test_util.h"
#include "print/print_engine.h"

namespace qv {
namespace {

using test::key_while_waiting;
using test::quiet_record;
using test::record_file;
using test::text_at;

struct Run : ::testing::Test {
  Run() {
    t.disk.make_dir("sub");
    t.disk.write("notes.txt", "hello\r\n");
  }
  test::ProgramOnHeadless t;
};

TEST_F(Run, QuitsThroughThePromptAndCreatesTheConfigurationFile) {
  t.press({key::enter});  // the title screen
  t.press({'q'});         // Q opens the quit prompt
  t.press({'n'});         // and No returns to the list
  t.press({key::esc, 'y'});
  run_program(t.p);
  EXPECT_TRUE(t.m.script_empty());
  std::string file = t.config.read("quor6.cfg");
  ASSERT_EQ(file.size(), kSettingsSize);
  EXPECT_EQ(static_cast<uint8_t>(file[0]), 0x70);  // the bright set of a first start on VGA
  EXPECT_TRUE(t.m.blink);
  EXPECT_EQ(t.m.cursor_start, 6);
}

TEST_F(Run, ShowsTheListAndWaitsInTheBrowser) {
  t.config.write("quor6.cfg", record_file(quiet_record()));
  EXPECT_THROW(run_program(t.p), ScriptEnd);
  EXPECT_TRUE(text_at(t.m, 5, 1, "SUB")) << t.m.dump();
  EXPECT_TRUE(text_at(t.m, 6, 1, "NOTES.TXT")) << t.m.dump();
  EXPECT_TRUE(text_at(t.m, 3, 17, "View"));
  EXPECT_TRUE(t.m.tones.empty());
}

TEST_F(Run, RedirectOnADirectoryChangesNothing) {
  t.config.write("quor6.cfg", record_file(quiet_record()));
  t.press({'r'});
  EXPECT_THROW(run_program(t.p), ScriptEnd);  // back in the browser afterwards
  EXPECT_EQ(t.m.tones, test::kLowChime);
  EXPECT_TRUE(text_at(t.m, 5, 1, "SUB"));
  EXPECT_FALSE(t.disk.exists("SUB.PRN"));
}

TEST_F(Run, SidewaysChainsEndBackInTheList) {
  struct {
    const char* what;
    std::vector<uint16_t> keys;
  } cases[] = {
      {"quit prompt, Right to View, Esc", {key::esc, key::right, key::esc}},
      {"quit prompt, Left to Help, Esc", {key::esc, key::left, key::esc}},
      {"Print pull-down, Left to View, Esc", {'p', key::left, key::esc}},
      {"Print pull-down, Right to File, Esc", {'p', key::right, key::esc}},
      {"Print pull-down, Esc", {'p', key::esc}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ProgramOnHeadless u;
    u.disk.write("notes.txt", "hello\r\n");
    u.config.write("quor6.cfg", record_file(quiet_record()));
    for (uint16_t k : c.keys) key_while_waiting(u.m, k);
    for (uint16_t k : {key::esc, uint16_t{'y'}}) key_while_waiting(u.m, k);
    EXPECT_NO_THROW(run_program(u.p));
    EXPECT_EQ(u.config.read("quor6.cfg").size(), kSettingsSize);
  }
}

// Records the program must start with, show the list, and quit from, whatever they hold.
TEST_F(Run, SurvivesOddRecords) {
  std::vector<std::pair<const char*, SettingsRecord>> records;
  for (unsigned seed : {1u, 2u, 3u}) {
    SettingsRecord r;
    std::mt19937 gen(seed);
    for (size_t i = 0; i < kSettingsSize; ++i) r.bytes()[i] = static_cast<uint8_t>(gen());
    records.push_back({"random", r});
  }
  SettingsRecord r = quiet_record();
  r.sort_mode = 7;
  records.push_back({"sort mode 7", r});
  r = quiet_record();
  r.device_name[1] = 200;
  r.output_device = 2;
  records.push_back({"device name longer than its field", r});
  r = quiet_record();
  std::memset(r.file_mask, 'A', sizeof r.file_mask);
  records.push_back({"file mask without an end", r});
  r = quiet_record();
  const char missing[] = "\\NOPE\\*.*";  // every scan fails
  std::memcpy(r.file_mask, missing, sizeof missing);
  records.push_back({"file mask in a missing directory", r});
  r = quiet_record();
  r.page_length = 0;
  r.skip_lines = 0;
  r.printable_lines = 0;
  r.output_device = 9;
  records.push_back({"page length 0, device 9", r});
  r = quiet_record();
  r.print_mode = 200;
  r.mouse_scroll_speed = 255;
  r.left_margin = 65535;
  r.right_margin = 3;
  r.compress_on = 1;
  r.compress_left_margin = 500;
  std::memset(r.printer_codes, 0x1B, sizeof r.printer_codes);
  records.push_back({"print mode 200, margins crossed, codes without an end", r});
  for (auto& [what, rec] : records) {
    SCOPED_TRACE(what);
    test::ProgramOnHeadless u;
    rec.show_title = 0;
    rec.mouse_swap = 0;  // the script's keys are keys; buttons are not used
    u.config.write("quor6.cfg", record_file(rec));
    key_while_waiting(u.m, key::esc);
    key_while_waiting(u.m, 'y');
    EXPECT_NO_THROW(run_program(u.p));
    std::string saved = u.config.read("quor6.cfg");
    ASSERT_EQ(saved.size(), kSettingsSize);
    EXPECT_LE(static_cast<uint8_t>(saved[204]), 2);  // the sort mode was put right
    EXPECT_EQ(saved[315], 0);
  }
}

TEST(PrintPathRun, PrintsTheTaggedFileAndKeepsTheCursorCell) {
  test::ProgramOnHeadless t;
  t.disk.write("a.txt", "alpha text\r\n");
  t.disk.write("b.txt", "beta text\r\n");
  SettingsRecord r = quiet_record();
  r.output_device = 2;
  r.device_name[1] = 7;
  std::memcpy(r.device_name + 2, "OUT.TXT", 7);
  t.config.write("quor6.cfg", record_file(r));
  t.m.set_time(test::day_of_file(t.disk.at("a.txt")));  // A.TXT was written "today"
  // Tag A.TXT, step down to B.TXT, then Print in the Print pull-down.
  for (uint16_t k : {key::space, key::down, uint16_t{'p'}, uint16_t{'p'}})
    key_while_waiting(t.m, k);
  EXPECT_THROW(run_program(t.p), ScriptEnd);  // back in the browser
  std::string out = t.disk.read("OUT.TXT");
  EXPECT_NE(out.find("alpha text"), std::string::npos) << out;
  EXPECT_EQ(out.find("beta text"), std::string::npos) << out;
  EXPECT_EQ(t.p.con.cur_row, 6);
  EXPECT_EQ(t.p.con.cur_col, 1);
  EXPECT_TRUE(text_at(t.m, 6, 1, "B.TXT"));
  EXPECT_EQ(t.m.char_at(5, 13), 0xFD);  // A.TXT printed and untagged (written today)
  EXPECT_EQ(t.m.attr_at(6, 1), t.p.settings.cursor_attr);
}

// Ctrl-P in the browser goes straight to the print path with the page-range request.
TEST(PrintPathRun, CtrlPPrintsThePageRangeOfTheCursorFile) {
  test::ProgramOnHeadless t;
  t.disk.write("a.txt", "page one\r\n\fpage two\r\n\fpage three\r\n");
  SettingsRecord r = quiet_record();
  r.output_device = 2;
  r.device_name[1] = 7;
  std::memcpy(r.device_name + 2, "OUT.TXT", 7);
  t.config.write("quor6.cfg", record_file(r));
  // Ctrl-P, Enter to print the cursor file, start page 2, last page the same.
  for (uint16_t k : {uint16_t{0x1910}, key::enter, uint16_t{'2'}, key::enter, key::enter})
    key_while_waiting(t.m, k);
  EXPECT_THROW(run_program(t.p), ScriptEnd);  // back in the browser
  std::string out = t.disk.read("OUT.TXT");
  EXPECT_NE(out.find("page two"), std::string::npos) << out;
  EXPECT_EQ(out.find("page one"), std::string::npos) << out;
  EXPECT_EQ(out.find("page three"), std::string::npos) << out;
  EXPECT_FALSE(t.p.job.page_range_print);
  EXPECT_TRUE(text_at(t.m, 5, 1, "A.TXT"));
}

// A page range asked for with Ctrl-P is over when its job is: a redirect after it
// writes the whole file again.
TEST(PrintPathRun, APageRangeDoesNotCarryIntoTheNextJob) {
  test::ProgramOnHeadless t;
  t.disk.write("a.txt", "page one\r\n\fpage two\r\n\fpage three\r\n");
  SettingsRecord r = quiet_record();
  r.output_device = 2;
  r.device_name[1] = 7;
  std::memcpy(r.device_name + 2, "OUT.TXT", 7);
  t.config.write("quor6.cfg", record_file(r));
  for (uint16_t k : {uint16_t{0x1910}, key::enter, uint16_t{'2'}, key::enter, key::enter})
    key_while_waiting(t.m, k);
  for (uint16_t k : {uint16_t{'p'}, uint16_t{'r'}}) key_while_waiting(t.m, k);
  t.m.type("ALL.PRN\r");
  EXPECT_THROW(run_program(t.p), ScriptEnd);  // back in the browser
  EXPECT_EQ(t.p.job.start_page, 1);
  std::string out = t.disk.read("ALL.PRN");
  for (const char* page : {"page one", "page two", "page three"})
    EXPECT_NE(out.find(page), std::string::npos) << page << " in " << out;
}

// A record that reaches the print engine with odd layout values still gives a print that
// ends (here redirected to a file).
TEST(PrintPathRun, OddLayoutValuesStillFinishAPrint) {
  struct {
    const char* what;
    void (*change)(SettingsRecord&);
  } cases[] = {
      {"page length 0",
       [](SettingsRecord& r) {
         r.page_length = 0;
         r.printable_lines = 0;
       }},
      {"skip above the page",
       [](SettingsRecord& r) {
         r.page_length = 2;
         r.skip_lines = 200;
       }},
      {"margins crossed",
       [](SettingsRecord& r) {
         r.left_margin = 70;
         r.right_margin = 5;
       }},
      {"left margin far out", [](SettingsRecord& r) { r.left_margin = 65535; }},
      {"codes without an end",
       [](SettingsRecord& r) {
         std::memset(r.printer_codes, 0x1B, sizeof r.printer_codes);
         r.redirect_codes_off = 0;
         r.pica_on = r.nlq_on = r.special_on = 1;
       }},
      {"print mode 9",
       [](SettingsRecord& r) {
         r.print_mode = 9;
         r.header_off = 0;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::ProgramOnHeadless t;
    t.disk.write("a.txt", "alpha text and some more words to wrap\r\nline two\r\n\fpage\r\n");
    SettingsRecord r = quiet_record();
    c.change(r);
    t.config.write("quor6.cfg", record_file(r));
    for (uint16_t k : {uint16_t{'p'}, uint16_t{'r'}}) key_while_waiting(t.m, k);
    t.m.type("OUT.PRN\r");
    EXPECT_THROW(run_program(t.p), ScriptEnd);  // back in the browser
    EXPECT_TRUE(t.disk.exists("OUT.PRN"));
    EXPECT_TRUE(text_at(t.m, 5, 1, "A.TXT"));
  }
}

TEST(PrintPath, ADeviceThatCannotBeOpenedGivesTheRedNotice) {
  test::ProgramOnHeadless t;
  SettingsRecord& s = t.p.settings;
  s.output_device = 2;
  const char name[] = "\\NOPE\\OUT.TXT";
  s.device_name[1] = sizeof name - 1;
  std::memcpy(s.device_name + 2, name, sizeof name - 1);
  for (int i = 0; i < 3; ++i) select_output_device(t.p);
  t.p.con.cur_row = 6;
  t.p.con.cur_col = 14;
  EXPECT_THROW(print_path(t.p, false), ScriptEnd);  // the notice waits for a key
  std::vector<uint16_t> want = test::kLowChime;
  want.insert(want.end(), test::kHighChime.begin(), test::kHighChime.end());
  want.insert(want.end(), test::kLowChime.begin(), test::kLowChime.end());
  EXPECT_EQ(t.m.tones, want);
  EXPECT_TRUE(text_at(t.m, 2, 2, " Printer not ready. Press a key"));
  EXPECT_EQ(t.m.attr_at(2, 2), 0x40);
  EXPECT_EQ(t.m.attr_at(1, 78), 0x40);
  EXPECT_EQ(t.m.attr_at(3, 1), 0x40);
  EXPECT_FALSE(t.disk.exists("NOPE"));
}

TEST(PrintPath, AfterTheNoticeTheCursorAndStatusAreBack) {
  test::ProgramOnHeadless t;
  t.p.settings.output_device = 2;
  const char name[] = "\\NOPE\\OUT.TXT";
  t.p.settings.device_name[1] = sizeof name - 1;
  std::memcpy(t.p.settings.device_name + 2, name, sizeof name - 1);
  for (int i = 0; i < 3; ++i) select_output_device(t.p);
  t.p.con.cur_row = 6;
  t.p.con.cur_col = 14;
  key_while_waiting(t.m, key::enter);
  print_path(t.p, false);
  EXPECT_EQ(t.p.con.cur_row, 6);
  EXPECT_EQ(t.p.con.cur_col, 14);
  EXPECT_EQ(t.p.job.print_status, print_status::ready);
  EXPECT_FALSE(t.p.job.page_range_print);
}

}  // namespace
}  // namespace qv
