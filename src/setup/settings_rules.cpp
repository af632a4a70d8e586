// The default settings screen's text, labels, key and cell tables and switch steps.
#include "setup/settings_rules.h"

#include <array>
#include <cstring>
#include <iterator>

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

// Each item's key letter, the cell it is shown in and the label it begins.
struct LetterAction {
  // Upper case here, though the keys match in either case; it is the letter drawn after the
  // highlight byte in the text.
  uint8_t letter;
  // The cell follows from the text's start at column 3, where the highlight byte takes no cell:
  // "Printer " is 8 characters, so the S of Setup stands at 3 + 8 = 11. Moving a word or a blank
  // in the text means changing the cell here too.
  int row, col;
  const char* label;
  SettingsAction action;
};

constexpr LetterAction kItems[] = {
    {'B', 9, 3, "Box Characters", SettingsAction::box_mode},
    {'P', 9, 54, "Pmode", SettingsAction::print_mode},
    {'E', 11, 3, "Edit user defined characters", SettingsAction::box_editor},
    {'H', 11, 54, "Header", SettingsAction::header},
    {'C', 13, 3, "Change colors", SettingsAction::colours},
    {'U', 13, 32, "Use ptr", SettingsAction::pointer},
    {'T', 13, 54, "T-printer", SettingsAction::device},
    {'S', 15, 11, "Setup", SettingsAction::printer_codes},
    {'O', 15, 32, "Ow", SettingsAction::snow},
    {'N', 15, 54, "New copy date", SettingsAction::copy_date},
    {'F', 17, 16, "Feed", SettingsAction::single_sheet},
    {'R', 17, 30, "R-control codes", SettingsAction::redirect_codes},
    {'M', 17, 54, "Margins", SettingsAction::margins},
};

// Esc, Alt-S (the device name entry), then the items' letters in either case.
constexpr auto kKeys = [] {
  // Two more than the items, for the fixed keys in slots 0 and 1; another fixed key needs both
  // this size and the i + 2 below raised.
  std::array<KeyBinding<SettingsAction>, std::size(kItems) + 2> keys{};
  keys[0] = {key::esc, KeyMatch::letter, SettingsAction::close, nullptr};
  keys[1] = {key::alt_s, KeyMatch::extended, SettingsAction::device_name, nullptr};
  for (size_t i = 0; i < std::size(kItems); ++i) {
    keys[i + 2] = {kItems[i].letter, KeyMatch::letter, kItems[i].action, kItems[i].label};
  }
  return keys;
}();

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const KeyBinding<SettingsAction>> settings_key_map() { return kKeys; }

SettingsAction settings_key_action(uint16_t key_word) {
  return key_action(settings_key_map(), key_word, SettingsAction::none);
}

SettingsAction settings_click_action(int row, int col) {
  // The title starts at column 3 and "[" is its 23rd character, at column 25, so columns 26 to 28
  // are the letters of Esc; the brackets do not act.
  if (row == 7 && col >= 26 && col <= 28) return SettingsAction::close;
  for (const LetterAction& i : kItems) {
    if (i.row == row && i.col == col) return i.action;
  }
  return SettingsAction::none;
}

const char* print_mode_label(uint8_t print_mode, char* out4) {
  out4[0] = 'P';
  out4[1] = 'M';
  // The remainder keeps the label to one digit: a stored 12 shows as PM2.
  out4[2] = static_cast<char>('0' + print_mode % 10);  // as the status line shows it
  out4[3] = 0;
  return out4;
}

const char* on_off_label(bool on) { return on ? " ON  " : " OFF "; }

// Both texts are 21 characters, so either one fully covers the other when the value changes. Any
// value but 0 counts as user defined.
const char* box_mode_label(uint8_t box_mode) {
  return box_mode == 0 ? "IBM Box Graphics     " : "User Defined Graphics";
}

// The name is first read into a buffer of its own, since it may be longer than out can hold. Seven
// characters and the closing zero fill the 8 bytes exactly; an eighth character gives "Spec".
void device_label(const SettingsRecord& s, uint8_t* out) {
  uint8_t name[kDeviceNameMax + 1];
  current_device_text(s, name);
  size_t n = std::strlen(reinterpret_cast<const char*>(name));
  if (n > kDeviceLabelWidth)
    std::memcpy(out, "Spec", 5);
  else
    std::memcpy(out, name, n + 1);
}

// Testing for 3 or more, not just 3, brings a stray value such as 7 back into the cycle at once.
uint8_t next_print_mode(uint8_t mode) { return mode >= 3 ? 0 : static_cast<uint8_t>(mode + 1); }

uint8_t flipped_from_one(uint8_t value) { return value == 1 ? 0 : 1; }

// The 2 stands only until the caution is answered; copy_date_after_caution then settles it as 0 or
// 1. Pressed while the value is 1 or 2, it gives 0.
uint8_t copy_date_pressed(uint8_t value) { return value == 0 ? kCopyDateCautionPending : 0; }

uint8_t copy_date_after_caution(bool refused) { return refused ? 0 : 1; }

}  // namespace qv
