// The default settings screen's rules: key and cell tables, value labels, switch steps.
#include "setup/settings_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/input.h"

namespace qv {
namespace {

using A = SettingsAction;

// Calls the settings screen's rule functions directly with keys, cells and records, without a
// machine or a painted screen. Keys and clicks map to the same set of actions, with none for input
// that has no meaning. The remaining tests pin the texts shown for stored values and the value
// that follows each press, including stored bytes outside the usual range.
TEST(SettingsRules, KeysInEitherCaseAndAltS) {
  // Plain letters here have a zero high byte ('b' is 0x0062), so they must be matched by character
  // alone. Alt-S is 0x1F00, with no character, and can be told only by its scan code.
  struct {
    uint16_t key;
    A action;
  } cases[] = {
      {'b', A::box_mode},
      {'P', A::print_mode},
      {'e', A::box_editor},
      {'H', A::header},
      {'c', A::colours},
      {'u', A::pointer},
      {'t', A::device},
      {'S', A::printer_codes},
      {'o', A::snow},
      {'N', A::copy_date},
      {'f', A::single_sheet},
      {'r', A::redirect_codes},
      {'m', A::margins},
      {key::esc, A::close},
      {0x1F00, A::device_name},
      {0x1F73, A::printer_codes},  // plain s carries the same scan code as Alt-S
      {'x', A::none},
      {key::enter, A::none},
      {key::f1, A::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings_key_action(c.key), c.action) << std::hex << c.key;
  }
}

// Only the key letter's own cell acts; a column beside it does nothing.
TEST(SettingsRules, ClicksHitTheExactKeyLetterCell) {
  // Several hits are paired with a miss in the next column, such as 32 against 31 on row 13, so a
  // target widened by one cell fails.
  struct {
    int row, col;
    A action;
  } cases[] = {
      {7, 26, A::close},         {7, 28, A::close},           {7, 25, A::none},
      {7, 29, A::none},          {9, 3, A::box_mode},         {9, 4, A::none},
      {9, 54, A::print_mode},    {11, 3, A::box_editor},      {11, 54, A::header},
      {13, 3, A::colours},       {13, 32, A::pointer},        {13, 31, A::none},
      {13, 54, A::device},       {15, 11, A::printer_codes},  {15, 10, A::none},
      {15, 32, A::snow},         {15, 54, A::copy_date},      {15, 55, A::none},
      {17, 16, A::single_sheet}, {17, 30, A::redirect_codes}, {17, 54, A::margins},
      {8, 3, A::none},           {12, 40, A::none},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings_click_action(c.row, c.col), c.action) << c.row << "," << c.col;
  }
}

// Builds the name in the layout of a DOS buffered-input field: capacity, length, then the text
// from offset 2. The length is passed separately so that it can disagree with the text, and the
// name must fit in the field after those two bytes.
SettingsRecord with_device(uint8_t device, const std::string& name, int length) {
  SettingsRecord s{};
  s.output_device = device;
  s.device_name[0] = 40;
  s.device_name[1] = static_cast<uint8_t>(length);
  std::memcpy(s.device_name + 2, name.data(), name.size());
  return s;
}

TEST(SettingsRules, DeviceLabel) {
  // A name of up to seven characters is shown as it is, and from eight on it becomes "Spec". A
  // carriage return ends the name before the length is reached, so "lpt2\r" with length 200 still
  // gives "lpt2".
  struct {
    const char* what;
    SettingsRecord s;
    std::string want;
  } cases[] = {
      {"Lpt1", with_device(0, "prn", 3), "Lpt1"},
      {"Lpt2", with_device(1, "prn", 3), "Lpt2"},
      {"short name", with_device(2, "prn", 3), "prn"},
      {"seven characters", with_device(2, "out.prn", 7), "out.prn"},
      {"eight characters", with_device(2, "/tmp/out", 8), "Spec"},
      {"a full path", with_device(2, "C:\\PRINT\\OUT.PRN", 16), "Spec"},
      {"length byte beyond the text", with_device(2, "lpt2\r", 200), "lpt2"},
      {"length byte 0", with_device(2, "prn", 0), ""},
      {"forty characters, no end byte", with_device(2, std::string(41, 'A'), 255), "Spec"},
      {"markup bytes are characters", with_device(2, "\x01\x0D", 2), "\x01"},
  };
  for (const auto& c : cases) {
    // One zeroed byte beyond the label's width ends the string when the label fills all its
    // columns.
    uint8_t out[kDeviceLabelWidth + 1] = {};
    device_label(c.s, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out)), c.want) << c.what;
  }
}

TEST(SettingsRules, LabelsAndSteps) {
  char mode[4];
  EXPECT_STREQ(print_mode_label(2, mode), "PM2");
  // 213 is shown by its last decimal digit, 3, which keeps the label at three characters and
  // within the four-byte buffer.
  EXPECT_STREQ(print_mode_label(213, mode), "PM3");  // three columns whatever the byte
  EXPECT_EQ(next_print_mode(3), 0);
  EXPECT_EQ(next_print_mode(0), 1);
  // The modes run from 0 to 3 and wrap; a byte above that range also goes to 0.
  EXPECT_EQ(next_print_mode(200), 0);
  // Equal lengths let one label overwrite the other without leaving characters behind.
  EXPECT_EQ(std::string(box_mode_label(0)).size(), std::string(box_mode_label(1)).size());
  EXPECT_EQ(flipped(0), 1);
  // The two flips differ on odd bytes: flipped treats any nonzero value as on, so 7 gives 0, while
  // flipped_from_one takes only 1 to 0, so 7 gives 1.
  EXPECT_EQ(flipped(7), 0);
  EXPECT_EQ(flipped_from_one(1), 0);
  EXPECT_EQ(flipped_from_one(7), 1);  // shown ON, so it turns OFF
  // The copy date: off -> just switched on; on (1 or 2) -> off.
  EXPECT_EQ(copy_date_pressed(0), kCopyDateCautionPending);
  EXPECT_EQ(copy_date_pressed(1), 0);
  EXPECT_EQ(copy_date_pressed(2), 0);
  EXPECT_EQ(copy_date_after_caution(false), 1);
  EXPECT_EQ(copy_date_after_caution(true), 0);
}

}  // namespace
}  // namespace qv
