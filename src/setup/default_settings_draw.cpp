// The default settings screen's values: the switches, the device, the sample box, and the
// caution window that the copy date asks for when it is switched on.
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/box_table.h"
#include "print/print_core.h"
#include "setup/bar_refresh.h"
#include "setup/default_settings.h"
#include "setup/screen_fields.h"
#include "setup/settings_rules.h"

namespace qv {

namespace {

constexpr int kBoxTop = 9, kBoxLeft = 44, kBoxSize = 5, kOtherRow = 15;

constexpr uint8_t kSampleBox[kBoxSize][kBoxSize] = {{0xDA, 0xC4, 0xC2, 0xC4, 0xBF},
                                                    {0xB3, ' ', 0xB3, ' ', 0xB3},
                                                    {0xC3, 0xC4, 0xC5, 0xC4, 0xB4},
                                                    {0xB3, ' ', 0xB3, ' ', 0xB3},
                                                    {0xC0, 0xC4, 0xC1, 0xC4, 0xD9}};

// Bytes drawn as characters, never as markup.
void put_glyphs(PrintCore& p, int row, int col, const uint8_t* text, int count) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  for (int i = 0; i < count; ++i) {
    put_char(p, text[i]);
    ++p.con.cur_col;
  }
}

void draw_sample_box(PrintCore& p) {
  const SettingsRecord& s = p.settings;
  bool user = s.box_mode != 0;
  for (int row = 0; row < kBoxSize; ++row) {
    uint8_t line[kBoxSize];
    for (int col = 0; col < kBoxSize; ++col) {
      uint8_t ch = kSampleBox[row][col];
      line[col] = user ? box_translate(s.box_table, ch) : ch;
    }
    put_glyphs(p, kBoxTop + row, kBoxLeft, line, kBoxSize);
  }
  // The row of other characters belongs to the user's set only: blank it otherwise.
  uint8_t other[kBoxSize];
  for (uint8_t& ch : other) ch = user ? s.box_table[11] : ' ';
  put_glyphs(p, kOtherRow, kBoxLeft, other, kBoxSize);
}

void draw_device(PrintCore& p) {
  const uint8_t blanks[kDeviceLabelWidth] = {' ', ' ', ' ', ' ', ' ', ' ', ' '};
  put_glyphs(p, 13, 64, blanks, kDeviceLabelWidth);
  uint8_t label[kDeviceLabelWidth + 1];
  device_label(p.settings, label);
  int n = 0;
  while (label[n] != 0) ++n;
  // Columns 64 to 70: inside the frame whatever the name.
  put_glyphs(p, 13, 64, label, n);
}

void put_copy_date(PrintCore& p) {
  put_string_at(p, 15, 67, on_off_label(p.settings.new_copy_date != 0));
}

// Waits for a key or a button; true for N or the right button.
bool caution_refused(PrintCore& p) {
  UserInput in = wait_key_or_button(p);
  if (in.kind == UserInput::key) return to_upper(key::chr(in.word)) == 'N';
  bool right = p.mouse.mouse_right == 1;
  mouse_wait_release(p);
  return right;
}

void show_caution(PrintCore& p) {
  Keeper kept(p, keep::screen);
  p.con.cur_attr = p.settings.cursor_attr;
  set_window(p, 20, 20, 22, 67);
  open_window(p);
  draw_frame(p);
  put_string_at(p, 21, 22, "CAUTION: unconventional setup. Press a key.");
  bool refused = caution_refused(p);
  close_window(p);
  kept.restore();
  p.settings.new_copy_date = copy_date_after_caution(refused);
}

// Just switched on: the caution comes first, then the switch shows what it answered.
void draw_copy_date(PrintCore& p) {
  put_copy_date(p);
  if (p.settings.new_copy_date != kCopyDateCautionPending) return;
  show_caution(p);
  p.con.cur_attr = p.con.menu_attr;
  put_copy_date(p);
}

}  // namespace

void draw_settings_values(PrintCore& p) {
  const SettingsRecord& s = p.settings;
  refresh_browser_bar(p);
  p.con.cur_attr = p.con.menu_attr;
  draw_sample_box(p);
  char mode[4];
  put_string_at(p, 9, 65, print_mode_label(s.print_mode, mode));
  put_string_at(p, 11, 64, on_off_label(s.header_off == 0));
  draw_device(p);
  put_string_at(p, 9, 20, box_mode_label(s.box_mode));
  put_string_at(p, 17, 20, on_off_label(s.single_sheet != 0));
  put_string_at(p, 17, 45, on_off_label(s.redirect_codes_off != 1));
  put_string_at(p, 15, 35, on_off_label(s.snow_check != 0));
  draw_copy_date(p);
}

}  // namespace qv
