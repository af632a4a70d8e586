// Output destinations: stepping the choice, opening and appending, the named device
// entry, and the redirect command with its overwrite question.
#include <cstring>
#include <filesystem>

#include "console/input.h"
#include "print/destinations.h"
#include "print/driver_fixture.h"
#include "print/preview.h"

namespace qv::test {
namespace {

constexpr uint16_t kEsc = 0x011B;

void set_device_name(PrintCore& p, const char* name) {
  uint8_t* d = p.settings.device_name;
  d[1] = static_cast<uint8_t>(std::strlen(name));
  std::memcpy(d + 2, name, d[1]);
  d[2 + d[1]] = 0;
}

std::string current(const PrintCore& p) {
  uint8_t name[kDeviceNameMax + 1];
  current_device_text(p, name);
  return reinterpret_cast<const char*>(name);
}

TEST_F(DriverTest, SelectOutputDeviceSteps) {
  EXPECT_EQ(current(p), "Lpt1");
  const char* expected[] = {"Lpt2", "prn", "Lpt1"};
  for (const char* e : expected) {
    select_output_device(p);
    EXPECT_EQ(current(p), e);
    EXPECT_EQ(p.settings.current_device, p.settings.output_device);
  }
  for (uint8_t start = 0; start < 3; ++start) {
    p.settings.output_device = start;
    for (int i = 0; i < 3; ++i) select_output_device(p);
    EXPECT_EQ(p.settings.output_device, start);
  }
}

TEST_F(DriverTest, NamedFileIsCreatedThenAppended) {
  p.settings.output_device = 2;
  set_device_name(p, "LIST.PRN");
  for (const char* text : {"one", "two"}) {
    ASSERT_TRUE(open_output_device(p));
    uint32_t w = 0;
    p.dos().write(p.job.output_handle, reinterpret_cast<const uint8_t*>(text), 3, w);
    p.dos().close(p.job.output_handle);
  }
  EXPECT_EQ(disk.read("LIST.PRN"), "onetwo");
}

TEST_F(DriverTest, DeviceThatCannotOpenIsNotReady) {
  p.settings.output_device = 2;
  set_device_name(p, "NODIR\\X.PRN");
  EXPECT_FALSE(open_output_device(p));
  EXPECT_EQ(p.job.print_status, print_status::device_failed);
  EXPECT_FALSE(m.tones.empty());
}

TEST_F(DriverTest, DeviceNameEntryStaysInItsField) {
  p.settings.delete_left_margin = 0x5A;  // the byte after the field
  m.type(std::string(45, 'x') + "\r");
  enter_device_name(p);
  const uint8_t* d = p.settings.device_name;
  EXPECT_EQ(d[0], 40);
  EXPECT_EQ(d[1], 40);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d + 2), 40), std::string(40, 'x'));
  EXPECT_EQ(d[42], 0);
  EXPECT_EQ(p.settings.delete_left_margin, 0x5A);

  m.type("lpt2");
  m.key(kEsc);
  enter_device_name(p);
  EXPECT_EQ(d[1], 40);  // Esc keeps the old name
  m.type("\r");
  enter_device_name(p);
  EXPECT_EQ(d[1], 40);  // so does an empty entry
  m.type("com1\r");
  enter_device_name(p);
  p.settings.output_device = 2;
  EXPECT_EQ(current(p), "com1");
}

TEST_F(DriverTest, DeviceNameWindow) {
  EXPECT_THROW(enter_device_name(p), ScriptEnd);
  EXPECT_EQ(m.text(13, 21, 29), "Input the output device here.");
  EXPECT_EQ(m.text(18, 21, 29), "If a FILE, will APPEND to it.");
  EXPECT_EQ(m.attr_at(16, 40), p.settings.highlite_attr);
  EXPECT_EQ(m.char_at(12, 20), 0xC9);
}

struct RedirectTest : DriverTest {
  RedirectTest() {
    write("A.TXT", "alpha\n");
    write("B.TXT", "bravo\n");
    paint();
    cursor(5);
  }
};

TEST_F(RedirectTest, NewFileHoldsOnlyTheText) {
  m.type("R.OUT\r");
  EXPECT_TRUE(redirect_to_file(p));
  EXPECT_EQ(disk.read("R.OUT"), "alpha\r\n");  // no codes, no carriage return, no form feed
  EXPECT_FALSE(p.job.redirect_active);
}

TEST_F(RedirectTest, OverwriteQuestion) {
  write("R.OUT", "keep me");
  m.type("R.OUT\r");
  m.keys({'q', 'n'});  // other keys are ignored
  redirect_to_file(p);
  EXPECT_EQ(disk.read("R.OUT"), "keep me");
  EXPECT_TRUE(m.script_empty());

  m.type("R.OUT\r");
  m.key(kEsc);
  redirect_to_file(p);
  EXPECT_EQ(disk.read("R.OUT"), "keep me");

  m.type("R.OUT\r");
  m.key('Y');
  redirect_to_file(p);
  EXPECT_EQ(disk.read("R.OUT"), "alpha\r\n");
}

TEST_F(RedirectTest, QuestionText) {
  write("R.OUT", "keep me");
  m.type("R.OUT\r");
  EXPECT_THROW(redirect_to_file(p), ScriptEnd);
  EXPECT_EQ(m.text(0, 2, 34), " Enter Filename to Redirect: > to:");
  EXPECT_EQ(m.text(3, 9, 30), " File Exist!  Overwrite? (y/n)");
}

TEST_F(RedirectTest, EscOrEmptyNameDoesNothing) {
  for (const char* typed : {"\r", "X.OUT\x1b"}) {
    m.type(typed);
    EXPECT_FALSE(redirect_to_file(p)) << typed;
    EXPECT_FALSE(disk.exists("X.OUT")) << typed;
  }
}

TEST_F(RedirectTest, TaggedFilesOnlyAndOneCopy) {
  tag(5);
  tag(6);
  p.browser.copies_table[0] = 3;
  cursor(6);
  m.type("R.OUT\r");
  redirect_to_file(p);
  // Each tagged file once; the cursor file is not added after them.
  EXPECT_EQ(disk.read("R.OUT"), "alpha\r\nbravo\r\n");
}

TEST_F(RedirectTest, WithCodesOn) {
  p.settings.redirect_codes_off = 0;
  uint8_t* init = p.settings.printer_codes[code_initialize];
  init[0] = 'A';
  init[1] = 'B';
  init[2] = 0xFF;
  uint8_t* end = p.settings.printer_codes[code_end];
  end[0] = 'Z';
  end[1] = 0xFF;
  p.settings.single_sheet = 1;  // off for the redirect, back afterwards
  m.type("R.OUT\r");
  redirect_to_file(p);
  EXPECT_EQ(disk.read("R.OUT"), "ABalpha\r\n\x0CZ");  // still no carriage return
  EXPECT_EQ(p.settings.single_sheet, 1);
}

TEST_F(RedirectTest, AbortAllLeavesOutTheFormFeedWithoutCodes) {
  std::string text;
  for (int i = 0; i < 400; ++i) text += "alpha " + std::to_string(i) + "\n";
  write("A.TXT", text);
  m.type("R.OUT\r");
  m.keys({kEsc, kEsc});  // Esc while writing, then Abort ALL
  redirect_to_file(p);
  std::string out = disk.read("R.OUT");
  EXPECT_EQ(out.find('\x0C'), std::string::npos) << out.size() << " bytes";
  EXPECT_EQ(out.find("alpha 399"), std::string::npos);  // it did stop
  EXPECT_TRUE(m.script_empty());
}

// Y over a directory of that name cannot create the file; the first write fails and Esc
// at "Print Error!" ends the job. Nothing of that failure may reach the next count.
TEST_F(RedirectTest, AFailedRedirectLeavesNoFailureBehind) {
  std::string text;
  for (int i = 0; i < 200; ++i)
    text += "line " + std::to_string(i) + " of a file of several chunks\n";
  write("A.TXT", text);
  p.job.count_only = true;
  std::memcpy(p.job.job_file_name, "A.TXT", 6);
  uint16_t pages = count_pages(p, 1);
  p.job.count_only = false;
  ASSERT_GT(pages, 2);

  std::filesystem::create_directory(disk.at("R.OUT"));
  m.type("R.OUT\r");
  m.key('Y');
  m.mouse_move(40, 12);  // holds the Esc back from the Esc test until the prompt asks
  m.key(kEsc);
  redirect_to_file(p);
  EXPECT_TRUE(m.script_empty());
  EXPECT_EQ(p.job.write_failed, 0);

  cursor(5);
  m.mouse_move(40, 12);
  EXPECT_THROW(preview(), ScriptEnd);  // stopped while the table waits
  EXPECT_EQ(m.text(19, 45, 5), std::string(4, ' ') + std::to_string(pages)) << m.dump();
}

TEST_F(RedirectTest, CreationFailure) {
  m.type("NODIR\\R.OUT\r");
  EXPECT_FALSE(redirect_to_file(p));
  EXPECT_FALSE(m.tones.empty());
}

}  // namespace
}  // namespace qv::test
