// The status line on row 24: print mode, header, box graphics and the toggle indicators.
#include "browser/bar_fields.h"
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "console/keeper.h"
#include "console/screen.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

namespace {

constexpr int kRow = 24;

// Every text on the row goes through here; cur_attr is left at attr, so a caller that draws more
// sets its own colour first.
void put_at(BrowserCore& p, int col, uint8_t attr, const char* text) {
  p.con.cur_attr = attr;
  put_string_at(p, kRow, col, text);
}

// The character is drawn in both states; only the colour tells them apart: cursor_attr when on,
// highlite_attr when off.
void indicator(BrowserCore& p, int col, uint8_t ch, bool on) {
  p.con.cur_attr = on ? p.settings.cursor_attr : p.settings.highlite_attr;
  p.con.cur_row = kRow;
  p.con.cur_col = col;
  locate(p);
  put_char(p, ch);
}

}  // namespace

void browser_ui::draw_print_mode(BrowserCore& p) {
  // The remainder keeps the mode to one digit, so the text is one character whatever the setting
  // holds; the 0 ends the string.
  char digit[2] = {static_cast<char>('0' + p.settings.print_mode % 10), 0};
  put_at(p, 12, p.settings.highlite_attr, digit);
}

void browser_ui::draw_header_state(BrowserCore& p) {
  // Both texts are five characters long, so either one wipes out the other. The setting is
  // inverted: 0 means the header is on.
  put_at(p, 22, p.settings.highlite_attr, p.settings.header_off == 0 ? " ON  " : " OFF ");
}

void browser_ui::draw_box_mode(BrowserCore& p) {
  // Both texts fill 25 columns, 43 to 67; the trailing blanks erase the rest of the longer one.
  put_at(p, 43, p.settings.highlite_attr,
         p.settings.box_mode == 1 ? "User Defined Box Graphics" : "IBM Box Graphics         ");
  put_at(p, 68, p.settings.highlite_attr, "\xBA");
}

void browser_ui::draw_blink_indicator(BrowserCore& p) {
  // Blinking is bit 0x80 of cursor_attr itself, and the lit indicator is drawn in that same
  // attribute.
  indicator(p, status_column(StatusAction::blink), 0x0F, p.settings.cursor_attr & 0x80);
}
void browser_ui::draw_sound_indicator(BrowserCore& p) {
  indicator(p, status_column(StatusAction::sound), 0x0E, p.settings.sound_off == 0);
}
void browser_ui::draw_advance_indicator(BrowserCore& p) {
  indicator(p, status_column(StatusAction::advance), 0x11, p.settings.auto_advance == 1);
}
void browser_ui::draw_numbers_indicator(BrowserCore& p) {
  indicator(p, status_column(StatusAction::numbers), '#', p.settings.line_numbers_on != 0);
}
void browser_ui::draw_filter_indicator(BrowserCore& p) {
  indicator(p, status_column(StatusAction::filter), 0x15, p.settings.filter_on != 0);
}

void draw_status_line(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  p.con.cur_attr = p.settings.highlite_attr;
  p.con.cur_row = kRow;
  p.con.cur_col = 0;
  locate(p);
  // The whole row is blanked before the fields and states are drawn; doing it later would erase
  // them.
  for (int c = 0; c < kScreenCols; ++c) put_char(p, ' ');
  draw_fields(p, status_fields());
  draw_print_mode(p);
  draw_header_state(p);
  draw_box_mode(p);
  draw_blink_indicator(p);
  draw_sound_indicator(p);
  draw_advance_indicator(p);
  draw_numbers_indicator(p);
  draw_filter_indicator(p);
}

}  // namespace qv
