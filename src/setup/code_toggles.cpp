// Flipping the printer code switches of the print menu.
#include "setup/code_toggles.h"

namespace qv {

namespace {

// Clears only a switch that is exactly 1; any other value stays as it is.
void off(uint8_t& field) {
  if (field == 1) field = 0;
}

}  // namespace

bool toggle_code_switch(SettingsRecord& s, CodeSwitch which) {
  uint8_t compress_before = s.compress_on;
  switch (which) {
    case CodeSwitch::pica:
      if (s.pica_on == 1) {
        s.pica_on = 0;
      } else {
        s.pica_on = 1;
        off(s.compress_on);
        off(s.nlq_on);
      }
      break;
    case CodeSwitch::nlq:
      if (s.nlq_on == 1) {
        s.nlq_on = 0;
      } else {
        s.nlq_on = 1;
        // At most one of the three switches is on beforehand, so once Compress is cleared Pica
        // needs no look. With Compress on, choosing NLQ gives NLQ 1, Compress 0 and a result of
        // true; with Pica on, the result is false.
        if (s.compress_on == 1) {
          s.compress_on = 0;
        } else {
          off(s.pica_on);
        }
      }
      break;
    case CodeSwitch::compress:
      if (s.compress_on == 1) {
        s.compress_on = 0;
      } else {
        s.compress_on = 1;
        if (s.pica_on == 1) {
          s.pica_on = 0;
        } else {
          off(s.nlq_on);
        }
      }
      break;
    case CodeSwitch::special:
      s.special_on = s.special_on == 1 ? 0 : 1;
      break;
  }
  return s.compress_on != compress_before;
}

}  // namespace qv
