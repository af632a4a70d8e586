// Printer output: codes, start codes, the output area's bound, failed writes and the
// write error prompt, single-sheet feeding, counting mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/input.h"
#include "print/engine_fixture.h"

namespace qv::test {
namespace {

void set_code(PrintCore& p, int entry, const std::string& bytes) {
  std::memset(p.settings.printer_codes[entry], 0xFF, kPrinterCodeSize);
  std::memcpy(p.settings.printer_codes[entry], bytes.data(), bytes.size());
}

TEST(EngineOutput, PrinterCodes) {
  Engine e;
  set_code(e.p, code_special, "123456789");  // nine bytes, no end mark within them
  set_code(e.p, code_pica, "");
  send_printer_code(e.p, code_special);
  send_printer_code(e.p, code_pica);
  out_flush(e.p);
  EXPECT_EQ(e.take_output(), "123456789");
}

TEST(EngineOutput, StartCodesInOrderInOneWrite) {
  Engine e;
  PrintCore& p = e.p;
  set_code(p, code_initialize, "AB");
  set_code(p, code_compress,
           "\x1B"
           "C");
  set_code(p, code_special, "SP");
  set_code(p, code_pica, "PI");
  set_code(p, code_nlq, "NQ");
  p.settings.compress_on = 1;
  p.settings.special_on = 1;
  int before = e.m.flaky.writes;
  send_start_codes(p);
  EXPECT_EQ(e.m.flaky.writes - before, 1);
  EXPECT_EQ(e.take_output(),
            "AB\x1B"
            "CSP");
  p.settings.pica_on = 1;
  p.settings.nlq_on = 1;
  send_start_codes(p);
  EXPECT_EQ(e.take_output(),
            "AB\x1B"
            "CPINQSP");
}

TEST(EngineOutput, FailedFlushReportsStatusOne) {
  Engine e;
  e.m.flaky.fail_writes = 1;
  send_line_end(e.p);
  out_flush(e.p);
  EXPECT_EQ(e.p.job.print_status, print_status::flush_failed);
  EXPECT_EQ(e.p.job.out_count, 0);
  EXPECT_EQ(e.p.job.write_failed, 0);
}

// Far more output than the area holds, from one chunk, arrives whole.
TEST(EngineOutput, OutputAreaNeverOverflows) {
  Engine e;
  PrintCore& p = e.p;
  p.settings.left_margin = 999;
  p.settings.right_margin = 0;
  p.settings.line_numbers_on = 1;
  std::string out = e.print(std::string(kChunkSize, '\n'));
  size_t per_line = 2 + 999 + 6;
  EXPECT_GE(out.size(), (kChunkSize + 1) * per_line);
  EXPECT_EQ(out.substr(0, 2), "\r\n");
  EXPECT_EQ(out.substr(2, 999), std::string(999, ' '));
  EXPECT_EQ(out.substr(1001, 6), "    1 ");
  EXPECT_NE(out.find("\r\n" + std::string(999, ' ') + " 2561 "), std::string::npos);

  // Tabs: eight blanks each.
  Engine t;
  t.p.settings.right_margin = 0;
  std::string tabs = t.print(std::string(kChunkSize, '\t') + "x");
  EXPECT_EQ(tabs, std::string(kChunkSize * 8, ' ') + "x\r\x0C");
}

TEST(EngineOutput, CountOnlyWritesNothing) {
  Engine e;
  PrintCore& p = e.p;
  p.job.count_only = true;
  p.settings.header_off = 0;
  p.settings.print_mode = 1;
  p.settings.page_length = 4;
  p.settings.skip_lines = 1;
  p.settings.printable_lines = 3;
  send_start_codes(p);
  e.print("a\nb\nc\nd\ne\nf\ng\n");
  send_end_code(p);
  EXPECT_EQ(e.m.flaky.writes, 0);
  EXPECT_EQ(e.take_output(), "");
  EXPECT_GT(p.job.page_number, 1);
  p.job.page_show_row = 18;
  p.job.page_show_col = 45;
  e.print("a\nb\nc\nd\n");
  EXPECT_EQ(e.m.text(18, 45, 5), "    3");  // the preview's running page number
}

TEST(EngineOutput, WriteErrorPromptAndRetry) {
  {  // the prompt, as it waits
    Engine e;
    e.m.flaky.fail_writes = 1;
    const uint8_t text[] = "hello";
    EXPECT_THROW(write_formatted(e.p, text, 5), ScriptEnd);
    EXPECT_EQ(e.m.text(6, 22, 34), "Print Error!  [C]ontinue    [Esc] ");
    EXPECT_EQ(e.m.char_at(5, 20), 0xC9);
    EXPECT_EQ(e.m.char_at(7, 60), 0xBC);
  }
  {  // Continue writes the chunk again from its first byte; other keys are ignored
    Engine e;
    e.m.flaky.fail_writes = 2;
    e.m.keys({'x', 'c', 'C'});
    const uint8_t text[] = "hello";
    std::string screen = e.m.dump();
    write_formatted(e.p, text, 5);
    EXPECT_EQ(e.take_output(), "hello");
    EXPECT_EQ(e.p.job.abort_code, abort_code::go_on);
    EXPECT_EQ(e.p.job.write_failed, 0);
    EXPECT_EQ(e.p.job.print_status, print_status::ready);
    EXPECT_TRUE(e.m.script_empty());
    EXPECT_EQ(e.m.dump(), screen);  // the window is gone
  }
  {  // a device that took part of it before failing gets only the rest
    Engine e;
    e.m.flaky.fail_writes = 1;
    e.m.flaky.fail_after = 2;
    e.m.key('c');
    const uint8_t text[] = "hello";
    write_formatted(e.p, text, 5);
    EXPECT_EQ(e.take_output(), "hello");
  }
  {  // Esc gives up the chunk
    Engine e;
    e.m.flaky.fail_writes = 1;
    e.m.key(key::esc);
    const uint8_t text[] = "abc";
    write_formatted(e.p, text, 3);
    EXPECT_EQ(e.p.job.abort_code, abort_code::this_file);
    EXPECT_EQ(e.p.job.write_failed, 1);
    EXPECT_EQ(e.p.job.print_status, print_status::device_failed);
    EXPECT_EQ(e.take_output(), "");
  }
}

// A chunk that outgrows the output area goes out in parts; Esc at the error prompt
// gives up the whole chunk, so the prompt does not come back for its other parts.
TEST(EngineOutput, EscAtTheErrorPromptGivesUpTheWholeChunk) {
  Engine e;
  PrintCore& p = e.p;
  p.settings.left_margin = 999;
  p.settings.right_margin = 0;
  e.m.flaky.fail_writes = 1000;
  e.m.key(key::esc);
  p.job.key_countdown = 0xFFFF;  // the Esc is for the error prompt, not the abort check
  std::string text(kChunkSize, '\n');
  std::copy(text.begin(), text.end(), chunk_buffer(p));
  p.job.file_start = true;
  format_chunk(p, chunk_buffer(p), kChunkSize);
  EXPECT_EQ(e.m.flaky.writes, 1);
  EXPECT_EQ(p.job.write_failed, 1);
  EXPECT_EQ(p.job.abort_code, abort_code::this_file);
  EXPECT_TRUE(e.m.script_empty());
}

TEST(EngineOutput, SingleSheetWritesByteByByteAndPauses) {
  {
    Engine e;
    PrintCore& p = e.p;
    p.settings.single_sheet = 1;
    p.job.first_sheet = true;
    p.job.sheet_number = 1;
    e.m.keys({'a', 'b'});
    const std::string text = "p1\x0Cp2\x0Cp3";
    int before = e.m.flaky.writes;
    write_formatted(p, reinterpret_cast<const uint8_t*>(text.data()),
                    static_cast<uint32_t>(text.size()));
    EXPECT_EQ(e.m.flaky.writes - before, static_cast<int>(text.size()));
    EXPECT_EQ(e.take_output(), text);
    EXPECT_EQ(p.job.sheet_number, 3);
    EXPECT_FALSE(p.job.first_sheet);
    EXPECT_TRUE(e.m.script_empty());
  }
  {  // the prompt for the next sheet
    Engine e;
    PrintCore& p = e.p;
    p.settings.single_sheet = 1;
    p.job.sheet_number = 1;
    const std::string text = "p1\x0Cp2";
    EXPECT_THROW(write_formatted(p, reinterpret_cast<const uint8_t*>(text.data()), 5), ScriptEnd);
    EXPECT_EQ(e.m.text(9, 9, 33), "S I N G L E   S H E E T   F E E D");
    EXPECT_EQ(e.m.text(8, 9, 34), std::string(34, '\xB0'));
    EXPECT_EQ(e.m.text(12, 9, 35), "Insert page:    2  and press a key.");
  }
  {  // Esc stops the writing after the form feed
    Engine e;
    PrintCore& p = e.p;
    p.settings.single_sheet = 1;
    e.m.key(key::esc);
    const std::string text = "p1\x0Cp2";
    write_formatted(p, reinterpret_cast<const uint8_t*>(text.data()), 5);
    EXPECT_EQ(e.take_output(), "p1\x0C");
    EXPECT_EQ(p.job.abort_code, abort_code::at_sheet);
    EXPECT_EQ(p.job.last_char, 0x0C);
  }
  {  // no prompt after the last sheet of a page range
    Engine e;
    PrintCore& p = e.p;
    p.settings.single_sheet = 1;
    e.page_range(2, 3);
    p.job.sheet_number = 1;
    e.m.key('a');
    const std::string text = "p2\x0Cp3\x0C";
    write_formatted(p, reinterpret_cast<const uint8_t*>(text.data()), 6);
    EXPECT_EQ(p.job.sheet_number, 2);
    EXPECT_TRUE(e.m.script_empty());
  }
  {  // failed byte writes go on without a prompt
    Engine e;
    PrintCore& p = e.p;
    p.settings.single_sheet = 1;
    e.m.flaky.fail_writes = 2;
    const uint8_t text[] = "abcd";
    write_formatted(p, text, 4);
    EXPECT_EQ(e.take_output(), "cd");
    EXPECT_EQ(p.job.write_failed, 1);
    EXPECT_EQ(p.job.print_status, print_status::device_failed);
  }
}

TEST(EngineOutput, NothingWrittenWhileSkippingOrAfterSheetEsc) {
  Engine e;
  const uint8_t text[] = "abc";
  e.p.job.skipping = true;
  write_formatted(e.p, text, 3);
  e.p.job.skipping = false;
  e.p.job.abort_code = abort_code::at_sheet;
  write_formatted(e.p, text, 3);
  EXPECT_EQ(e.take_output(), "");
}

TEST(EngineOutput, FormFeedNowGoesToTheCurrentDevice) {
  Engine e;
  PrintCore& p = e.p;
  p.settings.output_device = 2;
  const char name[] = "FF.PRN";
  p.settings.device_name[0] = 40;
  p.settings.device_name[1] = 6;
  std::memcpy(p.settings.device_name + 2, name, 6);
  p.settings.device_name[8] = 0x0D;
  e.disk.write("FF.PRN", "earlier job\r\n");
  set_code(p, code_form_feed, "\x1B\x0C");
  form_feed_now(p);
  EXPECT_EQ(e.disk.read("FF.PRN"), "earlier job\r\n\x1B\x0C");  // appended
}

}  // namespace
}  // namespace qv::test
