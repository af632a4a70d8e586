// The mouse as the screens see it: presence, the last poll, press counters and ranges.
// Every operation does nothing when no driver answered the reset.
#include "console/core.h"
#include "console/input.h"

namespace qv {

namespace {

// Turns the driver's raw answers into the shared MouseState that the screens test. mouse_reset
// must run first, since it sets the presence flag the other operations check. mouse_poll and
// mouse_press_counters both finish by applying the configured swap, so their callers see left and
// right as the user chose them. Positions are in driver units, eight to a text cell.
void apply_swap(Core& p) {
  if (!p.settings.mouse_swap) return;
  uint16_t t = p.mouse.mouse_left;
  p.mouse.mouse_left = p.mouse.mouse_right;
  p.mouse.mouse_right = t;
}

}  // namespace

void mouse_reset(Core& p) {
  uint16_t buttons = 0;
  uint16_t status = p.machine.mouse().reset(buttons);
  p.mouse.mouse_present = status != 0 ? 1 : 0;
}

void mouse_text_cursor(Core& p) {
  if (!p.mouse.mouse_present) return;
  // The attribute goes in the high byte and the character in the low one: 70h and 18h make 7018h.
  uint16_t pointer = static_cast<uint16_t>(p.settings.pointer_attr << 8 | p.settings.pointer_char);
  p.machine.mouse().set_text_cursor(0x0000, pointer);
}

void mouse_show(Core& p) {
  if (p.mouse.mouse_present) p.machine.mouse().show();
}

void mouse_hide(Core& p) {
  if (p.mouse.mouse_present) p.machine.mouse().hide();
}

void mouse_poll(Core& p) {
  if (!p.mouse.mouse_present) return;
  MouseState& m = p.mouse;
  uint16_t buttons = 0;
  p.machine.mouse().position(m.mouse_x, m.mouse_y, buttons);
  m.mouse_left = buttons & 1;
  m.mouse_right = static_cast<uint16_t>(buttons >> 1);  // the middle button makes it 2 or 3
  apply_swap(p);
  // This is a sum, not a 0 or 1 flag: the middle button alone reads as 4, giving mouse_right 2 and
  // any_button 2, while left and right together also give 2.
  m.any_button = static_cast<uint16_t>(m.mouse_left + m.mouse_right);
}

void mouse_press_counters(Core& p) {
  if (!p.mouse.mouse_present) return;
  MouseState& m = p.mouse;
  m.mouse_left = m.mouse_right = m.any_button = 0;
  uint16_t x = 0, y = 0;
  if (p.machine.mouse().press_count(0, x, y) > 0) {
    m.mouse_left = 1;
    ++m.any_button;
  }
  if (p.machine.mouse().press_count(1, x, y) > 0) {
    m.mouse_right = 1;
    ++m.any_button;
  }
  apply_swap(p);
}

// Each pass polls again, so on return mouse_x and mouse_y hold the place of the release, not of
// the press.
void mouse_wait_release(Core& p) {
  if (!p.mouse.mouse_present) return;
  for (;;) {
    mouse_poll(p);
    if (!p.mouse.any_button) break;
    idle(p);
  }
  p.mouse.any_button = 0;
}

void mouse_set_range(Core& p, uint16_t x_min, uint16_t x_max, uint16_t y_min, uint16_t y_max) {
  if (!p.mouse.mouse_present) return;
  MouseState& m = p.mouse;
  m.range_x_min = x_min;
  m.range_x_max = x_max;
  m.range_y_min = y_min;
  m.range_y_max = y_max;
  MouseDriver& d = p.machine.mouse();
  mouse_hide(p);
  d.set_x_range(x_min, x_max);
  d.set_y_range(y_min, y_max);
  // Only the driver's pointer moves here; mouse_x and mouse_y keep their old values until the next
  // poll.
  d.set_position(static_cast<uint16_t>(x_min + 8), y_min);
  mouse_show(p);
}

// In cells this is columns 1 to 78 and rows 3 to 24.
void mouse_browser_range(Core& p) { mouse_set_range(p, 8, 624, 24, 192); }

void mouse_set_position(Core& p) {
  if (!p.mouse.mouse_present) return;
  mouse_hide(p);
  p.machine.mouse().set_position(p.mouse.mouse_x, p.mouse.mouse_y);
  mouse_show(p);
}

void mouse_to_cell(Core& p) {
  if (!p.mouse.mouse_present) return;
  // Rounds up to the next cell: 16 gives row 2, but 17 gives row 3.
  p.con.cur_row = (p.mouse.mouse_y + 7) / 8;
  p.con.cur_col = (p.mouse.mouse_x + 7) / 8;
}

void cell_to_mouse(Core& p) {
  if (!p.mouse.mouse_present) return;
  p.mouse.mouse_y = static_cast<uint16_t>(p.con.cur_row * 8);
  p.mouse.mouse_x = static_cast<uint16_t>(p.con.cur_col * 8);
}

}  // namespace qv
