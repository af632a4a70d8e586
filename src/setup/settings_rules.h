// The default settings screen's rules, apart from its drawing: the screen text, the
// value labels, the keys and key-letter cells, and the switches' steps.
#pragma once

#include <cstdint>
#include <span>

#include "console/key_map.h"
#include "console/settings_record.h"

namespace qv {

// The screen's text from row 7, column 3 (left margin 3); the title lands in the frame.
extern const char kDefaultSettingsText[];

enum class SettingsAction : uint8_t {
  none,
  close,
  box_mode,
  print_mode,
  box_editor,
  header,
  colours,
  pointer,
  device,
  printer_codes,
  snow,
  copy_date,
  single_sheet,
  redirect_codes,
  margins,
  device_name
};

// The screen's keys: letters in either case, Alt-S the device name entry; an item's
// description is the label its letter begins on the screen.
std::span<const KeyBinding<SettingsAction>> settings_key_map();
// The action of a key word in that map.
SettingsAction settings_key_action(uint16_t key_word);
// The action of a left click on a cell: only the exact key-letter cells act.
SettingsAction settings_click_action(int row, int col);

// The labels shown for the values, each as wide as the field it fills.
const char* print_mode_label(uint8_t print_mode, char* out4);  // "PM0" .. "PM9"
const char* on_off_label(bool on);                             // " ON  " / " OFF "
const char* box_mode_label(uint8_t box_mode);
// The output device as the screen shows it: "Lpt1", "Lpt2", the named device when it
// has at most 7 characters, "Spec" when longer; ASCIIZ into out (at least 8 bytes).
// Bytes of the name are characters to draw, never markup.
void device_label(const SettingsRecord& s, uint8_t* out);
constexpr int kDeviceLabelWidth = 7;

// The steps of the switches.
uint8_t next_print_mode(uint8_t mode);    // 0, 1, 2, 3, 0; any odd value to 0
uint8_t flipped_from_one(uint8_t value);  // 1 becomes 0, anything else 1
// N: off (0) becomes "just switched on" (2), anything else off.
uint8_t copy_date_pressed(uint8_t value);
// After the caution: N or the right button turns it off again, anything else on (1).
uint8_t copy_date_after_caution(bool refused);
constexpr uint8_t kCopyDateCautionPending = 2;

}  // namespace qv
