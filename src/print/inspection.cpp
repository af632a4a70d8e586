// The file inspection: form feeds, tabs, common left margin and longest line of the
// start of a file, and its report window.
#include "print/inspection.h"

#include "browser/browser.h"
#include "console/dialogs.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/page_layout.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "print/text_encoding.h"

namespace qv {

namespace {

constexpr uint16_t kMaxLength = 999;

void reset_results(PrintJob& j) {
  j.has_form_feed = false;
  j.has_tab = false;
  j.common_margin = 999;
  j.margin_known = true;
  j.longest_line = 0;
}

// Printable bytes of the line that ends at the line feed at lf, going back past carriage
// returns to the previous control byte.
uint16_t line_length_before(const uint8_t* data, uint32_t lf) {
  uint16_t n = 0;
  for (uint32_t i = lf; i > 0 && n < kMaxLength;) {
    uint8_t b = data[--i];
    if (b == 0x0D) continue;
    if (b < 0x20) break;
    ++n;
  }
  return n;
}

// The same in columns for a UTF-8 file: a character takes its display width.
uint16_t line_columns_before(const uint8_t* data, uint32_t lf) {
  uint32_t from = lf;
  while (from > 0 && lf - from < 4u * kMaxLength && (data[from - 1] >= 0x20 || data[from - 1] == 0x0D))
    --from;
  uint32_t n = text_columns(data + from, lf - from);
  return static_cast<uint16_t>(n < kMaxLength ? n : kMaxLength);
}

// The leading blanks of the line starting at start, as a margin candidate; 0 for a
// line that is empty or blank to its end.
uint16_t leading_blanks(const uint8_t* data, uint32_t start, uint32_t count) {
  if (data[start] == 0x0D || data[start] == 0x0A) return 0;
  uint32_t n = 0;
  for (uint32_t i = start + 1; i < count; ++i) {
    uint8_t b = data[i];
    if (b > 0x20) return static_cast<uint16_t>(n + 1 > 0xFFFF ? 0xFFFF : n + 1);
    if (b == 0x0D || b == 0x0A) return 0;
    ++n;
  }
  return 0;
}

void show_answer(PrintCore& p, int row, bool yes) {
  put_string_at(p, row, 43, yes ? "Yes" : " No");
}

void show_count(PrintCore& p, int row, uint16_t value) {
  p.con.cur_row = row;
  p.con.cur_col = 42;
  locate(p);
  show_number(p, value, 4);
}

}  // namespace

void inspect_data(PrintCore& p, const uint8_t* data, uint32_t count, bool utf8) {
  PrintJob& j = p.job;
  reset_results(j);
  uint32_t line_feeds = 0;
  // The last byte is not examined: a line feed there starts no line.
  for (uint32_t i = 0; i + 1 < count; ++i) {
    uint8_t b = data[i];
    if (b == 0x0C) j.has_form_feed = true;
    if (b == 0x09) j.has_tab = true;
    if (b != 0x0A) continue;
    if (++line_feeds < 2) continue;
    uint16_t len = utf8 ? line_columns_before(data, i) : line_length_before(data, i);
    if (len > j.longest_line) j.longest_line = len;
    uint8_t first = data[i + 1];
    if (first > 0x20) {
      j.margin_known = false;
      continue;
    }
    uint16_t candidate = leading_blanks(data, i + 1, count);
    if (candidate != 0 && candidate < j.common_margin) j.common_margin = candidate;
  }
}

bool inspect_job_file(PrintCore& p) {
  reset_results(p.job);
  uint16_t handle = 0;
  const char* name = reinterpret_cast<const char*>(p.job.job_file_name);
  // A stream read only once is judged on what the inspection reads of it.
  bool once = p.job.encoding == TextEncoding::automatic && p.dos().reads_once(name);
  bool utf8 = !once && file_reads_as_utf8(p, name, p.job.encoding);
  if (p.dos().open(name, open_mode::read, handle) != dos_error::ok) return false;
  uint32_t got = 0;
  int rc = p.dos().read(handle, p.work_buffer, kInspectSize, got);
  p.dos().close(handle);
  if (rc != dos_error::ok) return false;
  if (once) {
    EncodingSniffer sniff;
    sniff.feed(p.work_buffer, got);
    utf8 = sniff.utf8();
  }
  inspect_data(p, p.work_buffer, got, utf8);
  return true;
}

bool margin_to_show(const PrintJob& j) { return j.margin_known && j.common_margin != 999; }

void show_inspection_report(PrintCore& p, bool wait) {
  const SettingsRecord& s = p.settings;
  const PrintJob& j = p.job;
  ConsoleState& c = p.con;
  Keeper kept(p, keep::screen);
  c.cur_attr = s.normal_attr;
  set_window(p, 8, 28, 13, 48);
  open_window(p);
  c.cur_attr = s.highlite_attr;
  set_window(p, 7, 27, 12, 47);
  open_window(p);
  draw_frame(p);
  c.cur_attr = s.mark_attr;
  c.cur_row = 7;
  c.cur_col = 29;
  locate(p);
  // On the top frame, as much of the name as the frame holds.
  for (int i = 0; i < 18 && j.job_file_name[i]; ++i) put_char(p, j.job_file_name[i]);
  c.cur_attr = s.highlite_attr;
  put_string_at(p, 8, 29, "FORMFEEDS:");
  put_string_at(p, 9, 29, "LEFT MARGIN:");
  put_string_at(p, 10, 29, "TABS:");
  put_string_at(p, 11, 29, "LONGEST LINE:");
  show_answer(p, 8, j.has_form_feed);
  if (margin_to_show(j))
    show_count(p, 9, j.common_margin);
  else
    show_answer(p, 9, false);
  show_answer(p, 10, j.has_tab);
  int longest = j.longest_line - 1;
  show_count(p, 11, static_cast<uint16_t>(longest < 1 ? 1 : (longest > 999 ? 999 : longest)));
  if (wait) wait_key_or_click(p);
  close_window(p);
  close_window(p);
  kept.restore();
  locate(p);
}

void inspect_file(PrintCore& p, bool silent) {
  flush_keys(p);
  if (!silent) {
    uint8_t name[13] = {};
    read_cursor_name(p, name);
    int i = 0;
    for (; i < 12 && name[i]; ++i) p.job.job_file_name[i] = name[i];
    p.job.job_file_name[i] = 0;
  }
  if (!inspect_job_file(p)) return;
  show_inspection_report(p, !silent);
}

}  // namespace qv
