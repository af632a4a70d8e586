// Default settings record and the layout checks of every field.
#include "console/settings_record.h"

#include <cstring>

namespace qv {

// A field that moves from its file offset stops the build, with the field's name as the message.
#define QV_AT(field, off) static_assert(offsetof(SettingsRecord, field) == (off), #field)
QV_AT(normal_attr, 0);
QV_AT(header_off, 5);
QV_AT(print_mode, 6);
QV_AT(file_mask, 8);
QV_AT(reserved_74, 74);
QV_AT(reserved_77, 77);
QV_AT(reserved_79, 79);
QV_AT(box_table, 81);
QV_AT(box_mode, 93);
QV_AT(auto_advance, 94);
QV_AT(sound_off, 95);
// Eight entries of 11 bytes take 88, so the next field starts at 96 + 88 = 184.
QV_AT(printer_codes, 96);
QV_AT(reserved_184, 184);
QV_AT(pica_on, 186);
QV_AT(nlq_on, 187);
QV_AT(compress_on, 188);
QV_AT(filter_on, 189);
QV_AT(mouse_swap, 190);
QV_AT(line_numbers_on, 191);
QV_AT(mouse_scroll_speed, 192);
QV_AT(new_copy_date, 193);
QV_AT(special_on, 194);
QV_AT(reserved_196, 196);
// A word can sit at an odd offset because LeWord is two single bytes and needs no alignment.
QV_AT(sort_key_length, 198);
QV_AT(sort_key_offset, 200);
QV_AT(sort_second_offset, 202);
QV_AT(sort_mode, 204);
QV_AT(sort_label_ref, 205);
QV_AT(page_length, 207);
QV_AT(skip_lines, 209);
QV_AT(printable_lines, 211);
QV_AT(show_title, 213);
QV_AT(clear_on_exit, 215);
QV_AT(reserved_217, 217);
QV_AT(left_margin, 298);
QV_AT(right_margin, 300);
QV_AT(compress_right_margin, 302);
QV_AT(smart_mode, 304);
QV_AT(compress_left_margin, 305);
QV_AT(trim_leading, 307);
QV_AT(lf_strip, 308);
QV_AT(current_device, 309);
QV_AT(output_device, 311);
QV_AT(redirect_codes_off, 312);
QV_AT(single_sheet, 313);
QV_AT(snow_check, 314);
QV_AT(copy_in_progress, 315);
QV_AT(pointer_attr, 316);
QV_AT(pointer_char, 317);
QV_AT(device_name, 318);
QV_AT(delete_left_margin, 361);
#undef QV_AT

// Builds the record from zero and then sets the defaults that differ from it, so a switch not
// named here starts at 0.
SettingsRecord default_record() {
  SettingsRecord r;
  // The plain byte fields have no initialisers, so without this they would hold indeterminate
  // values.
  std::memset(r.bytes(), 0, kSettingsSize);
  r.normal_attr = 0x07;
  r.highlite_attr = 0x31;
  r.mark_attr = 0x1F;
  r.cursor_attr = 0x6E;
  r.today_attr = 0x09;
  r.header_off = 0x01;
  // Copies no terminator; the zeroed byte after the text ends it.
  std::memcpy(r.file_mask, "*.*", 3);
  r.reserved_74[0] = 0x31;
  r.reserved_74[1] = 0x30;
  r.reserved_74[2] = 0x07;
  // The 12 characters fill the table exactly, leaving no room for a terminating zero.
  std::memcpy(r.box_table, "+++++|-++++#", 12);
  // FFh ends a code, so each entry starts out empty; the form feed entry then becomes 0Ch, FFh.
  std::memset(r.printer_codes, 0xFF, sizeof r.printer_codes);
  r.printer_codes[code_form_feed][0] = 0x0C;
  r.reserved_184[0] = 0x42;
  r.mouse_scroll_speed = 80;
  r.sort_key_length = 8;
  r.page_length = 66;
  r.skip_lines = 8;
  // 66 lines to the page less the 8 skipped leaves 58.
  r.printable_lines = 58;
  r.show_title = 1;
  r.reserved_214 = 0x03;
  // The reserved text area carries the product line, as the shipped record does.
  const char* text = "Quorvanix 6.60 settings";
  std::memcpy(r.reserved_217, text, std::strlen(text));
  r.right_margin = 80;
  r.compress_right_margin = 132;
  r.smart_mode = 1;
  r.redirect_codes_off = 1;
  r.pointer_attr = 0x4E;
  r.pointer_char = 0x08;
  r.device_name[0] = 40;
  // The count must match the number of characters copied below.
  r.device_name[1] = 3;
  std::memcpy(r.device_name + 2, "prn", 3);
  return r;
}

}  // namespace qv
