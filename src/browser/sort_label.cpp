// The sort order setting: its label and the Ctrl-X cycle alphabetical, extension, none.
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/sort_box.h"
#include "console/input.h"

namespace qv {

namespace {

const char* const kLabels[] = {"Alpha sort on", "Extension sort on", "Sorting off "};
// The rescan that follows clears the box at once; without a pause the new order's label
// would never be seen. As long as the program's other short messages stay.
constexpr uint16_t kLabelPause = 90;  // hundredths

}  // namespace

void set_sort_label(BrowserCore& p) {
  if (p.settings.sort_mode > 2) p.settings.sort_mode = 0;
  p.browser.sort_label = kLabels[p.settings.sort_mode];
  p.settings.sort_label_ref = p.settings.sort_mode;
}

void toggle_sort_mode(BrowserCore& p) {
  SettingsRecord& s = p.settings;
  uint8_t mode = static_cast<uint8_t>(s.sort_mode + 1);
  if (mode > 2) mode = 0;
  s.sort_mode = mode;
  if (mode == 0) {
    s.sort_key_length = 12;
    s.sort_key_offset = 0;
  } else if (mode == 1) {
    s.sort_key_length = 3;
    s.sort_key_offset = 10;
  }
  set_sort_label(p);
  draw_sort_box(p, true);
  delay(p, kLabelPause);
}

}  // namespace qv
