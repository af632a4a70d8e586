// The print job driver: which files a job prints, each file's copies, the read loop
// that hands chunks to the formatter, and the carriage return and form feed that end
// every file.
#include "print/print_job_driver.h"

#include <cstring>

#include "browser/browser.h"
#include "browser/list_cells.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "print/formatter.h"
#include "print/output.h"
#include "print/page_layout.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "print/text_encoding.h"

namespace qv {

namespace {

constexpr int kBarCells = 74;

// How one copy ended.
enum class CopyEnd : uint8_t { file_done, job_over };

void set_job_file_name(PrintCore& p, const uint8_t* name) {
  std::memset(p.job.job_file_name, 0, sizeof p.job.job_file_name);
  for (int i = 0; i < 65 && name[i]; ++i) p.job.job_file_name[i] = name[i];
}

const char* job_name(const PrintCore& p) {
  return reinterpret_cast<const char*>(p.job.job_file_name);
}

// The size decides how many bytes make one bar cell.
void reset_progress(PrintCore& p) {
  PrintJob& j = p.job;
  uint32_t per_cell = 1;
  uint16_t h = 0;
  p.job_progress.bytes_left = 0;
  if (p.dos().open(job_name(p), open_mode::read, h) == 0) {
    uint64_t size = 0;
    if (p.dos().seek(h, seek_from::end, 0, size) == 0) {
      p.job_progress.bytes_left = size;
      if (size / kBarCells > 0)
        per_cell =
            size / kBarCells > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size / kBarCells);
    }
    p.dos().close(h);
  }
  p.job_progress.bytes_per_cell = per_cell;
  p.job_progress.cell_accu = 0;
  j.bytes_per_cell = static_cast<uint16_t>(per_cell > 0xFFFF ? 0xFFFF : per_cell);
  j.bar_cells = 1;
  j.cell_accu = 0;
  j.bar_drawn = false;
}

// What ends the read loop: false to read on.
enum class ChunkEnd : uint8_t { more, end_of_file, job_over };

ChunkEnd after_chunk(PrintCore& p) {
  PrintJob& j = p.job;
  if (j.write_failed) {
    beep(p, chime::low);  // the main loop then reports the printer not ready
    return ChunkEnd::job_over;
  }
  if (j.range_done) return ChunkEnd::end_of_file;
  switch (j.abort_code) {
    case abort_code::go_on:
      return ChunkEnd::more;
    case abort_code::whole_job:
      // The page is ejected, except into a redirect file kept free of printer codes.
      format_file_end(p);
      if (printer_codes_allowed(p)) send_form_feed(p);
      out_flush(p);
      return ChunkEnd::job_over;
    default:
      return ChunkEnd::end_of_file;  // this_file, at_sheet
  }
}

// Reads and formats the open input file to its end (or to what stops it). A file of a
// known size ends there: printed into itself, it would otherwise never end. A size of 0
// may be a file that only says so (a pipe, a kernel file): it is read to its end.
ChunkEnd read_loop(PrintCore& p) {
  PrintJob& j = p.job;
  uint64_t& left = p.job_progress.bytes_left;
  bool bounded = left > 0;
  for (;;) {
    uint32_t want = bounded && left < kChunkSize ? static_cast<uint32_t>(left) : kChunkSize;
    uint32_t got = 0;
    if (want == 0) return ChunkEnd::end_of_file;
    if (p.dos().read(j.input_handle, chunk_buffer(p), want, got) != 0) {
      j.read_failed = true;
      return ChunkEnd::job_over;
    }
    if (got == 0) return ChunkEnd::end_of_file;
    if (bounded) left -= got;
    decide_encoding_on_chunk(p, chunk_buffer(p), got);
    format_chunk(p, chunk_buffer(p), got);
    advance_progress(p, got);
    ChunkEnd e = after_chunk(p);
    if (e != ChunkEnd::more) return e;
  }
}

// The end of a file: the kept line, then a carriage return (not for redirects) and the
// form feed that ejects the last page when anything is on it.
void end_of_file(PrintCore& p) {
  format_file_end(p);
  if (!p.job.redirect_active) {
    send_cr(p);
    out_flush(p);
  }
  if (final_form_feed_due(p)) {
    send_form_feed(p);
    out_flush(p);
  }
}

CopyEnd print_copy(PrintCore& p) {
  PrintJob& j = p.job;
  const SettingsRecord& s = p.settings;
  reset_progress(p);
  j.first_sheet = true;
  j.sheet_number = 1;
  // The preview inspects too, so that its counts match what printing produces.
  if (s.delete_left_margin) inspect_file(p, true);
  // Every copy prints its page range afresh.
  j.range_done = false;
  j.skipping = j.start_page > 1;
  j.line_number = 1;
  begin_file_encoding(p, job_name(p));
  if (p.dos().open(job_name(p), open_mode::read, j.input_handle) != 0) {
    beep(p, chime::low);
    return CopyEnd::job_over;
  }
  if (!j.count_only) open_progress_window(p);
  j.line_count = 1;
  if (!s.header_off) {
    print_header(p);
    j.line_count = 6;
  }
  CopyEnd result = CopyEnd::file_done;
  if (s.single_sheet && !j.count_only) {
    single_sheet_pause(p);
    if (j.abort_code == abort_code::at_sheet) {
      beep(p, chime::low);
      result = CopyEnd::job_over;
    }
  }
  if (result == CopyEnd::file_done) {
    j.file_start = true;
    out_flush(p);  // the start codes and the header
    j.wrapped = false;
    ChunkEnd e = read_loop(p);
    p.dos().close(j.input_handle);
    if (e == ChunkEnd::end_of_file) end_of_file(p);
    if (e == ChunkEnd::job_over) result = CopyEnd::job_over;
  } else {
    p.dos().close(j.input_handle);
  }
  if (!j.count_only) close_progress_window(p);
  reset_output_buffer(p);
  return result;
}

// The cursor file's copies: while nothing stopped it.
void print_cursor_file(PrintCore& p) {
  PrintJob& j = p.job;
  for (;;) {
    if (print_copy(p) == CopyEnd::job_over || j.abort_code != abort_code::go_on) return;
    if (--j.copies_left <= 0) return;
    j.page_number = 1;
  }
}

// The next tagged cell from (row, col) on: its copies shown, its tag and count reset.
bool take_next_tagged(PrintCore& p, int& row, int& col) {
  uint8_t name[13] = {};
  if (!next_tagged_entry(p, row, col, name)) return false;
  int slot = (row - kFirstListRow) * 6 + cell_index(col);
  uint8_t copies = slot >= 0 && slot < kListCells ? p.browser.copies_table[slot] : 1;
  show_copies(p, copies);
  p.job.copies_left = p.job.redirect_active ? 1 : copies;
  untag_entry(p, row, col);
  if (slot >= 0 && slot < kListCells) p.browser.copies_table[slot] = 1;
  set_job_file_name(p, name);
  return true;
}

// The printer's name for the job about to start: the tagged files, else the cursor's.
void name_printer_job(PrintCore& p, int saved_row, int saved_col) {
  uint8_t kept[sizeof p.browser.cursor_name];
  std::memcpy(kept, p.browser.cursor_name, sizeof kept);
  std::vector<std::string> files;
  uint8_t name[13] = {};
  for (int row = -1, col = 0; next_tagged_entry(p, row, col, name);)
    files.emplace_back(reinterpret_cast<const char*>(name));
  std::memcpy(p.browser.cursor_name, kept, sizeof kept);
  if (files.empty()) {
    Keeper place(p, keep::place);
    p.con.cur_row = saved_row;
    p.con.cur_col = saved_col;
    read_cursor_name(p, name);
    place.restore();
    files.emplace_back(reinterpret_cast<const char*>(name));
  }
  p.dos().set_job_title(p.job.output_handle, printer_job_title(files, kDosSeparators));
}

void run_tagged_and_cursor_files(PrintCore& p, int saved_row, int saved_col) {
  PrintJob& j = p.job;
  bool printed_tagged = false;
  int row = -1, col = 0;
  for (;;) {
    j.abort_code = abort_code::go_on;
    if (!take_next_tagged(p, row, col)) break;
    printed_tagged = true;
    j.start_page = 1;  // a range is asked for the cursor file only
    if (print_tagged_file(p) == FileEnd::job_over) return;
  }
  // After tagged files the job is done; the cursor file prints only on its own.
  if (printed_tagged) return;
  p.con.cur_row = saved_row;
  p.con.cur_col = saved_col;
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  set_job_file_name(p, name);
  if (!j.redirect_active) {
    if (!confirm_cursor_file(p)) return;
    // Another path may have been typed; the job takes its name if it has not started.
    p.dos().set_job_title(j.output_handle, printer_job_title({job_name(p)}, kDosSeparators));
    if (j.page_range_print && !ask_page_range(p)) return;
  }
  print_cursor_file(p);
}

}  // namespace

std::string printer_job_title(const std::vector<std::string>& files, const char* separators) {
  if (files.size() != 1) return std::to_string(files.size()) + " files";
  const std::string& f = files[0];
  if (f == "-") return "standard input";
  size_t cut = f.find_last_of(separators);
  std::string base = cut == std::string::npos ? f : f.substr(cut + 1);
  return base.empty() ? f : base;
}

void start_job(PrintCore& p) {
  if (p.job.redirect_active) p.job.copies_left = 1;
  if (!p.job.count_only) p.dos().set_job_layout(p.job.output_handle, job_layout(p.settings));
  p.job.text_takes_utf8 = !p.job.count_only && p.dos().take_utf8(p.job.output_handle);
  if (printer_codes_allowed(p)) send_start_codes(p);
}

FileEnd print_tagged_file(PrintCore& p) {
  PrintJob& j = p.job;
  for (;;) {
    if (print_copy(p) == CopyEnd::job_over) return FileEnd::job_over;
    j.page_number = 1;
    if (--j.copies_left <= 0 || j.abort_code != abort_code::go_on) return FileEnd::next_file;
  }
}

void print_job(PrintCore& p) {
  PrintJob& j = p.job;
  int saved_row = p.con.cur_row, saved_col = p.con.cur_col;
  p.con.cur_row = kFirstListRow;
  p.con.cur_col = kFirstCellCol;
  if (!j.count_only) name_printer_job(p, saved_row, saved_col);
  start_job(p);
  if (j.count_only) {
    j.copies_left = 1;
    j.abort_code = abort_code::go_on;
    print_cursor_file(p);
  } else {
    run_tagged_and_cursor_files(p, saved_row, saved_col);
  }
  // A count left over from this job must not become the next job's copies.
  j.copies_left = 1;
  p.con.cur_row = saved_row;
  p.con.cur_col = saved_col;
}

void clear_page_range(PrintCore& p) {
  PrintJob& j = p.job;
  j.page_range_print = false;
  j.print_now = 0;
  j.start_page = 1;
  j.range_done = false;
  j.skipping = false;
}

void reset_job_flags(PrintCore& p) {
  PrintJob& j = p.job;
  j.abort_code = abort_code::go_on;
  j.read_failed = false;
  j.write_failed = 0;
  j.print_status = print_status::ready;
  j.range_done = false;
  j.page_number = 1;
}

}  // namespace qv
