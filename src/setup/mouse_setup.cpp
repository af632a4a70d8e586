// The mouse scroll speed dialog and the exchange of the mouse buttons.
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/screen_fields.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

// Two small dialogs that change the mouse settings in p.settings: one reads a scroll speed, the
// other exchanges the buttons and reports it. Both save the screen first, and close their window
// before restoring it.
constexpr uint8_t kFastestScroll = 100;
constexpr uint16_t kMessagePause = 90;  // hundredths

}  // namespace

void set_scroll_speed(PrintCore& p) {
  Keeper kept(p, keep::screen | keep::locate);
  set_window(p, 10, 20, 15, 60);
  p.con.cur_attr = p.settings.normal_attr;
  open_window(p);
  draw_frame(p);
  put_number_field(p, 14, 33, p.settings.mouse_scroll_speed, 3, false);
  p.con.win_left = 25;
  put_string_at(p, 11, 25, "Enter mouse scroll speed (0-100)\r\r\rSet at:");
  p.con.win_left = 20;
  // The first byte is the number of characters to accept; the rest start as zero.
  uint8_t line[3 + 4] = {3};
  p.con.cur_row = 12;
  p.con.cur_col = 33;
  locate(p);
  set_cursor(p);
  show_cursor(p);
  read_line(p, line);
  hide_cursor(p);
  uint16_t value = 0;
  if (!line_cancelled_or_empty(line) && read_number(p, line, value)) {
    // Three digits allow up to 999, so 250 is stored as 100; Esc or an empty line keeps the old
    // speed.
    p.settings.mouse_scroll_speed = value > kFastestScroll ? kFastestScroll : value;
  }
  close_window(p);
  kept.restore();
}

void toggle_mouse_buttons(PrintCore& p) {
  Keeper kept(p, keep::screen | keep::locate);
  const char* message;
  // Any value but 0 counts as reversed and goes back to 0.
  if (p.settings.mouse_swap != 0) {
    p.settings.mouse_swap = 0;
    message = "MOUSE BUTTONS SET NORMAL";
  } else {
    p.settings.mouse_swap = 1;
    message = " MOUSE BUTTONS REVERSE";
  }
  set_window(p, 10, 25, 14, 55);
  p.con.cur_attr = p.settings.normal_attr;
  open_window(p);
  draw_frame(p);
  put_string_at(p, 12, 27, message);
  // The message leaves by itself after 0.9 seconds, with no key needed.
  delay(p, kMessagePause);
  close_window(p);
  kept.restore();
}

}  // namespace qv
