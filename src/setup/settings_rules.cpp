// The default settings screen's text, labels, key and cell tables and switch steps.
#include "setup/settings_rules.h"

#include <cstring>

#include "console/input.h"
#include "print/destinations.h"

namespace qv {

// Key letters follow the highlight byte; the blanks put every item in its column.
const char kDefaultSettingsText[] =
    "DEFAULT SETTINGS  ::: [Esc] to leave\r\r"
    "\x01"
    "Box Characters :                                   "
    "\x01"
    "Pmode           \r\r"
    "\x01"
    "Edit user defined characters                       "
    "\x01"
    "Header          \r\r"
    "\x01"
    "Change colors              mo"
    "\x01"
    "Use ptr               "
    "\x01"
    "T-printer       \r\r"
    "Printer "
    "\x01"
    "Setup              sn"
    "\x01"
    "Ow                    "
    "\x01"
    "New copy date\r\r"
    "single sheet "
    "\x01"
    "Feed          "
    "\x01"
    "R-control codes         "
    "\x01"
    "Margins";

namespace {

constexpr uint8_t kAltSScan = 0x1F;

struct LetterAction {
  uint8_t letter;
  int row, col;  // the key letter's cell
  SettingsAction action;
};

constexpr LetterAction kItems[] = {
    {'B', 9, 3, SettingsAction::box_mode},       {'P', 9, 54, SettingsAction::print_mode},
    {'E', 11, 3, SettingsAction::box_editor},    {'H', 11, 54, SettingsAction::header},
    {'C', 13, 3, SettingsAction::colours},       {'U', 13, 32, SettingsAction::pointer},
    {'T', 13, 54, SettingsAction::device},       {'S', 15, 11, SettingsAction::printer_codes},
    {'O', 15, 32, SettingsAction::snow},         {'N', 15, 54, SettingsAction::copy_date},
    {'F', 17, 16, SettingsAction::single_sheet}, {'R', 17, 30, SettingsAction::redirect_codes},
    {'M', 17, 54, SettingsAction::margins},
};

}  // namespace

SettingsAction settings_key_action(uint16_t key_word) {
  uint8_t ch = key::chr(key_word);
  if (ch == key::esc_chr) return SettingsAction::close;
  if (ch == 0 && key::scan(key_word) == kAltSScan) return SettingsAction::device_name;
  uint8_t letter = to_upper(ch);
  for (const LetterAction& i : kItems) {
    if (i.letter == letter) return i.action;
  }
  return SettingsAction::none;
}

SettingsAction settings_click_action(int row, int col) {
  if (row == 7 && col >= 26 && col <= 28) return SettingsAction::close;
  for (const LetterAction& i : kItems) {
    if (i.row == row && i.col == col) return i.action;
  }
  return SettingsAction::none;
}

const char* print_mode_label(uint8_t print_mode, char* out4) {
  out4[0] = 'P';
  out4[1] = 'M';
  out4[2] = static_cast<char>('0' + print_mode % 10);  // as the status line shows it
  out4[3] = 0;
  return out4;
}

const char* on_off_label(bool on) { return on ? " ON  " : " OFF "; }

const char* box_mode_label(uint8_t box_mode) {
  return box_mode == 0 ? "IBM Box Graphics     " : "User Defined Graphics";
}

void device_label(const SettingsRecord& s, uint8_t* out) {
  uint8_t name[kDeviceNameMax + 1];
  current_device_text(s, name);
  size_t n = std::strlen(reinterpret_cast<const char*>(name));
  if (n > kDeviceLabelWidth)
    std::memcpy(out, "Spec", 5);
  else
    std::memcpy(out, name, n + 1);
}

uint8_t next_print_mode(uint8_t mode) { return mode >= 3 ? 0 : static_cast<uint8_t>(mode + 1); }

uint8_t flipped_from_one(uint8_t value) { return value == 1 ? 0 : 1; }

uint8_t copy_date_pressed(uint8_t value) { return value == 0 ? kCopyDateCautionPending : 0; }

uint8_t copy_date_after_caution(bool refused) { return refused ? 0 : 1; }

}  // namespace qv
