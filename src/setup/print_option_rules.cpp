// The value rules of the print options screen and its margins dialog.
#include "setup/print_options.h"

namespace qv {

uint16_t capped_right_margin(uint16_t typed) {
  return typed > kRightMarginCap ? kRightMarginCap : typed;
}

uint16_t right_margin_rule(uint16_t left, uint16_t right) {
  int least = left + kMarginMinWidth;
  if (right == 0 || right > least) return right;
  // A left margin near the top of the word range cannot have 20 columns after it.
  return static_cast<uint16_t>(least > 0xFFFF ? 0xFFFF : least);
}

void reset_print_options(SettingsRecord& s) {
  s.compress_left_margin = 0;
  s.compress_right_margin = 132;
  s.left_margin = 0;
  s.right_margin = 80;
  s.page_length = 66;
  s.skip_lines = 8;
  s.printable_lines = 58;
  s.smart_mode = 1;
  s.lf_strip = 0;
  s.trim_leading = 0;
  s.delete_left_margin = 0;
}

void toggle_trim_leading(SettingsRecord& s) {
  if (s.trim_leading == 1) {
    s.trim_leading = 0;
  } else {
    s.trim_leading = 1;
    s.delete_left_margin = 0;
  }
}

void toggle_delete_left_margin(SettingsRecord& s) {
  if (s.delete_left_margin == 1) {
    s.delete_left_margin = 0;
  } else {
    s.delete_left_margin = 1;
    s.trim_leading = 0;
  }
}

}  // namespace qv
