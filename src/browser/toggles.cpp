// The small toggles of the browser; each flips its setting and redraws its indicator.
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

namespace {

// Each toggle keeps the browser's cursor and colour: the indicators draw elsewhere.


}  // namespace

// Flips the stored setting first, because the indicator is drawn from the setting and not from an
// argument; the other toggles here follow the same order.
void browser_ui::toggle_filter(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.settings.filter_on = flipped(p.settings.filter_on);
  draw_filter_indicator(p);
}

void browser_ui::toggle_line_numbers(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.settings.line_numbers_on = flipped(p.settings.line_numbers_on);
  draw_numbers_indicator(p);  // leaves cur_attr in the indicator's new colour
  // The Keeper is asked for the cursor only, so the window edges are saved by hand before
  // set_window replaces them.
  const uint8_t top = p.con.win_top, left = p.con.win_left, bottom = p.con.win_bottom,
                right = p.con.win_right;
  set_window(p, 20, 40, 22, 64);
  open_window(p);
  draw_frame(p);
  put_string_at(p, 21, 43,
                p.settings.line_numbers_on ? "Line numbering on:" : "Line numbering off:");
  beep(p, chime::high);
  // Holds the message for 90 hundredths of a second; without it close_window would remove the box
  // at once.
  delay(p, 90);
  // The box is closed while the window edges are still its own; only then do the browser's edges
  // come back.
  close_window(p);
  set_window(p, top, left, bottom, right);
}

void browser_ui::toggle_box_mode(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.settings.box_mode = flipped(p.settings.box_mode);
  draw_box_mode(p);
}

void browser_ui::toggle_blink(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  // Only the top bit changes, so the colours survive: 0x1F becomes 0x9F, and the next call makes
  // it 0x1F again.
  p.settings.cursor_attr ^= 0x80;
  draw_blink_indicator(p);
}

void browser_ui::toggle_auto_advance(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.settings.auto_advance = flipped(p.settings.auto_advance);
  draw_advance_indicator(p);
}

void browser_ui::toggle_sound(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.settings.sound_off = flipped(p.settings.sound_off);
  draw_sound_indicator(p);
}

void browser_ui::step_print_mode(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  // Cycles 0, 1, 2, 3 and back to 0; a stored value above 3 also goes to 0.
  p.settings.print_mode =
      static_cast<uint8_t>(p.settings.print_mode >= 3 ? 0 : p.settings.print_mode + 1);
  draw_print_mode(p);
}

void browser_ui::toggle_header(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.settings.header_off = flipped(p.settings.header_off);
  draw_header_state(p);
}

}  // namespace qv
