// Numbers in fixed fields of the browser screen.
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "console/screen.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

void browser_ui::put_number(BrowserCore& p, uint32_t value, int places, bool zeros) {
  if (places > 10) places = 10;
  uint8_t digits[10];
  for (int i = places - 1; i >= 0; --i) {
    digits[i] = static_cast<uint8_t>('0' + value % 10);
    value /= 10;
  }
  locate(p);
  bool leading = !zeros;
  for (int i = 0; i < places; ++i) {
    if (leading && digits[i] == '0') {
      put_char(p, ' ');
      continue;
    }
    leading = false;
    put_char(p, digits[i]);
  }
  p.con.cur_col += places;
}

}  // namespace qv
