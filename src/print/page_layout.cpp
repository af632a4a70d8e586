// Page layout: line counting and page breaks, page ranges, the boxed file header with
// its dates and times, numbers, the single-sheet prompt and the page length entry.
#include "print/page_layout.h"

#include "console/dialogs.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/box_table.h"
#include "print/output.h"
#include "print/print_core.h"
#include "print/utf8_cells.h"

namespace qv {

namespace {

// Month 0 gets four blanks, so a file without a date keeps the header's box square.
constexpr const char* kMonths[13] = {"    ", "Jan.", "Feb.", "Mar.", "Apr.", "May ", "June",
                                     "July", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

void show_page_number(PrintCore& p) {
  PrintJob& j = p.job;
  ConsoleState& c = p.con;
  int row = c.cur_row, col = c.cur_col;
  uint16_t offset = c.video_offset;
  if (j.count_only) {
    c.cur_row = j.page_show_row;
    c.cur_col = j.page_show_col;
  } else {
    c.cur_row = 2;
    c.cur_col = 30;
  }
  locate(p);
  // The preview's table counts right-aligned; the progress window's page number follows
  // its label.
  show_number(p, j.page_number, 5, j.count_only ? Overflow::before : Overflow::after);
  c.cur_row = row;
  c.cur_col = col;
  c.video_offset = offset;
}

// Frame and fixed texts of the header go through the box table when box mode is on.
void header_byte(PrintCore& p, uint8_t b) {
  out_text_byte(p, p.settings.box_mode ? box_translate(p, b) : b);
}

void header_text(PrintCore& p, const char* text) {
  while (*text) header_byte(p, static_cast<uint8_t>(*text++));
}

void header_run(PrintCore& p, uint8_t b, int n) {
  for (int i = 0; i < n; ++i) header_byte(p, b);
}

void header_rule(PrintCore& p, uint8_t left, uint8_t cross1, uint8_t cross2, uint8_t right) {
  header_byte(p, left);
  header_run(p, 0xC4, 15);
  header_byte(p, cross1);
  header_run(p, 0xC4, 25);
  header_byte(p, cross2);
  header_run(p, 0xC4, 10);
  header_byte(p, cross2);
  header_run(p, 0xC4, 23);
  header_byte(p, right);
  send_line_end(p);
}

void header_file_name(PrintCore& p) {
  const uint8_t* name = p.job.job_file_name;
  int shown = 0;
  for (int i = 0; i < 66 && name[i] != 0 && shown < 55; ++i) {
    uint8_t c = name[i];
    if (c < 0x20) continue;
    if (c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
    out_text_byte(p, c);
    ++shown;
  }
  for (; shown < 59; ++shown) out_byte(p, ' ');
}

// put_number's digits, leading zeros as blanks or zeros; the last digit always shows.
// The last DIGITS digits of VALUE: a wider number keeps the field's width.
void number_digits(uint32_t value, int digits, bool zeros, uint8_t* out) {
  uint32_t v = value;
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = static_cast<uint8_t>('0' + v % 10);
    v /= 10;
  }
  if (zeros) return;
  for (int i = 0; i < digits - 1 && out[i] == '0'; ++i) out[i] = ' ';
}

void put_number_zero(PrintCore& p, uint32_t value, int digits) {
  uint8_t d[5];
  number_digits(value, digits, true, d);
  for (int i = 0; i < digits; ++i) out_byte(p, d[i]);
}

}  // namespace

void count_line(PrintCore& p) {
  PrintJob& j = p.job;
  const SettingsRecord& s = p.settings;
  uint16_t printable = s.printable_lines;
  if (printable == 0) return;
  ++j.line_count;
  if (j.line_count < printable) return;
  bool form_feed = true;
  if (s.print_mode == 0) {
    if (j.line_count < s.page_length) return;
    // Without a form feed from the file the printer's own page length moves it on.
    form_feed = j.file_form_feed;
  }
  j.line_count = 0;
  j.page_empty = true;
  page_break(p, form_feed);
}

void page_break(PrintCore& p, bool form_feed) {
  PrintJob& j = p.job;
  bool was_skipping = j.skipping;
  if (static_cast<uint64_t>(j.page_number) + 1 >= j.start_page) j.skipping = false;
  if (j.page_range_print && j.last_page <= j.page_number) j.range_done = true;
  ++j.page_number;
  show_page_number(p);
  // Where printing starts no form feed is due: the sheet is fresh. The page holds the
  // lines it holds in a full print, also when the file's header opens the sheet.
  if (!was_skipping && !j.skipping && form_feed) send_form_feed(p);
  j.last_char = 0x0C;
}

void put_number(PrintCore& p, uint32_t value, int digits) {
  if (digits != 1 && digits != 2 && digits != 4) digits = 5;
  uint8_t d[5];
  number_digits(value, digits, false, d);
  out_bytes(p, d, static_cast<uint32_t>(digits));
}

void show_number(PrintCore& p, uint32_t value, int width, Overflow extra) {
  if (width < 1 || width > 5) width = 5;
  int digits = 1;
  for (uint32_t v = value; v >= 10; v /= 10) ++digits;
  if (digits > width && extra == Overflow::before) {
    p.con.cur_col -= digits - width;
    locate(p);
  }
  if (digits < width) digits = width;
  uint8_t d[10];
  number_digits(value, digits, false, d);
  for (int i = 0; i < digits; ++i) put_char(p, d[i]);
}

void print_date(PrintCore& p, uint8_t month, uint8_t day, uint16_t year) {
  if (month > 12) {
    header_text(p, "BOGUS DATE   ");
    return;
  }
  header_text(p, kMonths[month]);
  header_byte(p, ' ');
  put_number(p, day, 2);
  header_byte(p, ' ');
  put_number(p, year, 4);
  header_byte(p, ' ');
}

void print_time(PrintCore& p, uint8_t hour, uint8_t minute) {
  uint8_t h12 = hour == 0 ? 12 : (hour > 12 ? static_cast<uint8_t>(hour - 12) : hour);
  header_byte(p, ' ');
  put_number(p, h12, 2);
  header_byte(p, ':');
  put_number_zero(p, minute, 2);
  header_byte(p, ' ');
  header_text(p, hour < 12 ? "AM" : "PM");
}

void print_header_at(PrintCore& p, const DateTime& now, uint16_t file_time, uint16_t file_date) {
  // The header is on the page: its sheet is ejected at the end of the file.
  p.job.page_empty = false;
  // Line 1: the top of the box.
  header_byte(p, 0xDA);
  header_run(p, 0xC4, 15);
  header_byte(p, 0xC2);
  header_run(p, 0xC4, 60);
  header_byte(p, 0xBF);
  send_line_end(p);
  // Line 2: the file name.
  header_byte(p, 0xB3);
  header_text(p, " Filename:     ");
  header_byte(p, 0xB3);
  header_byte(p, ' ');
  header_file_name(p);
  header_byte(p, 0xB3);
  send_line_end(p);
  header_rule(p, 0xC3, 0xC5, 0xC2, 0xB4);
  // Line 4: today and the file's own date and time.
  header_byte(p, 0xB3);
  header_text(p, " Current date: ");
  header_byte(p, 0xB3);
  header_byte(p, ' ');
  print_date(p, now.month, now.day, now.year);
  print_time(p, now.hour, now.minute);
  header_text(p, "  ");
  header_byte(p, 0xB3);
  header_text(p, "File Date:");
  header_byte(p, 0xB3);
  header_byte(p, ' ');
  print_date(p, static_cast<uint8_t>((file_date >> 5) & 0x0F),
             static_cast<uint8_t>(file_date & 0x1F),
             static_cast<uint16_t>(1980 + (file_date >> 9)));
  print_time(p, static_cast<uint8_t>(file_time >> 11),
             static_cast<uint8_t>((file_time >> 5) & 0x3F));
  header_byte(p, 0xB3);
  send_line_end(p);
  header_rule(p, 0xC0, 0xC1, 0xC1, 0xD9);
  send_line_end(p);
}

void print_header(PrintCore& p) {
  DateTime now = p.machine.now();
  uint16_t time = 0, date = 0;
  p.dos().get_file_time(p.job.input_handle, time, date);
  print_header_at(p, now, time, date);
}

void single_sheet_pause(PrintCore& p) {
  if (!p.settings.single_sheet) return;
  PrintJob& j = p.job;
  ConsoleState& c = p.con;
  Keeper kept(p, keep::screen);
  c.cur_attr = p.settings.highlite_attr;
  set_window(p, 7, 7, 18, 63);
  open_window(p);
  draw_frame(p);
  // Continuation lines start at column 9 too.
  set_window(p, 7, 9, 18, 63);
  c.cur_row = 8;
  c.cur_col = 9;
  locate(p);
  put_string(p,
             "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"
             "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\r"
             "S I N G L E   S H E E T   F E E D\r"
             "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"
             "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0\r"
             "\r"
             "Insert page:       and press a key.");
  set_window(p, 7, 7, 18, 63);
  if (!j.first_sheet) ++j.sheet_number;
  c.cur_row = 12;
  c.cur_col = 21;
  locate(p);
  show_number(p, j.sheet_number, 5);
  if (key::is_esc(wait_key_or_click(p))) j.abort_code = abort_code::at_sheet;
  close_window(p);
  hide_cursor(p);
  kept.restore();
}

namespace {

// One number prompt of the page length entry; false on Esc. empty is set for an
// empty entry; value changes only for a number, 255 at most.
bool page_length_prompt(PrintCore& p, const char* text, LeWord& value, bool& empty) {
  ConsoleState& c = p.con;
  c.cur_attr = p.settings.normal_attr;
  clear_window(p);
  draw_frame(p);
  c.cur_row = 14;
  c.cur_col = 33;
  locate(p);
  show_number(p, value, 3);
  uint8_t wl = c.win_left;
  c.win_left = 25;
  put_string_at(p, 11, 25, text);
  c.win_left = wl;
  c.cur_row = 13;
  c.cur_col = 34;
  locate(p);
  set_cursor(p);
  show_cursor(p);
  uint8_t* line = c.number_line;
  read_line(p, line);
  hide_cursor(p);
  empty = false;
  if (line[1] == 0xFF) return false;
  if (line[2] == 0x0D) {
    empty = true;
    return true;
  }
  uint16_t v = 0;
  if (read_number(p, line, v)) value = v > 255 ? 255 : v;
  return true;
}

}  // namespace

void ask_page_length(PrintCore& p) {
  SettingsRecord& s = p.settings;
  ConsoleState& c = p.con;
  Keeper kept(p, keep::screen);
  c.cur_attr = s.mark_attr;
  set_window(p, 11, 21, 16, 61);
  open_window(p);
  c.cur_attr = s.normal_attr;
  set_window(p, 10, 20, 15, 60);
  open_window(p);
  bool empty = false;
  page_length_prompt(p, "Enter Printer's Lines per Page\r\r\rSet at:\r[Esc] to leave",
                     s.page_length, empty);
  // An empty skip entry asks again.
  while (page_length_prompt(p, "Enter lines to skip. (usually 8)\r\r\rSet at:\r[Esc] to leave",
                            s.skip_lines, empty) &&
         empty) {
  }
  if (s.skip_lines > s.page_length) s.page_length = s.skip_lines;
  s.printable_lines = static_cast<uint16_t>(s.page_length - s.skip_lines);
  close_window(p);
  close_window(p);
  kept.restore();
}

bool final_form_feed_due(const PrintCore& p) {
  const PrintJob& j = p.job;
  if (j.last_char == 0x0C || j.page_empty || j.abort_code == abort_code::at_sheet) return false;
  if (!printer_codes_allowed(p)) return false;
  return true;
}

}  // namespace qv
