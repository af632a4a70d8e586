// The byte path to the printer: the output buffer, printer codes, line ends, and the
// writing of formatted text with the retry prompt on a failed write.
#include "print/output.h"

#include <cstring>

#include "console/dialogs.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/destinations.h"
#include "print/page_layout.h"
#include "print/print_engine.h"

namespace qv {

namespace {

// A full buffer is written out before the next byte goes in: as formatted text while
// a chunk is formatted, so the usual error prompt applies, else as a flush.
void write_out_full(PrintCore& p) {
  if (p.job.out_formatting)
    out_write_formatted(p);
  else
    out_flush(p);
}

// One block write; a short write counts as a failure. written reports how far it got.
bool write_block(PrintCore& p, const uint8_t* data, uint32_t count, uint32_t& written) {
  written = 0;
  int rc = p.dos().write(p.job.output_handle, data, count, written);
  if (written > count) written = count;
  return rc == dos_error::ok && written == count;
}

void write_byte_by_byte(PrintCore& p, const uint8_t* data, uint32_t count) {
  PrintJob& j = p.job;
  j.first_sheet = false;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t written = 0;
    if (!write_block(p, data + i, 1, written)) {
      j.print_status = print_status::device_failed;
      j.write_failed = 1;
    }
    if (data[i] != 0x0C) continue;
    // The sheet is out; the last sheet of a page range needs no successor.
    if (j.print_now == 1 && j.sheet_number > j.last_page - j.start_page) continue;
    single_sheet_pause(p);
    if (j.abort_code == abort_code::at_sheet) {
      j.last_char = 0x0C;
      return;
    }
  }
}

}  // namespace

void out_byte_full(PrintCore& p, uint8_t b) {
  write_out_full(p);
  output_base(p)[p.job.out_count++] = b;
}

void out_bytes_spilling(PrintCore& p, const uint8_t* data, uint32_t count) {
  while (count > 0) {
    if (p.job.out_count >= kOutputCapacity) write_out_full(p);
    uint32_t room = kOutputCapacity - p.job.out_count;
    uint32_t n = count < room ? count : room;
    std::memcpy(output_base(p) + p.job.out_count, data, n);
    p.job.out_count = static_cast<uint16_t>(p.job.out_count + n);
    data += n;
    count -= n;
  }
}

void out_flush(PrintCore& p) {
  PrintJob& j = p.job;
  if (!j.count_only) {
    j.print_status = print_status::ready;
    uint32_t written = 0;
    if (j.out_count > 0 && !write_block(p, output_base(p), j.out_count, written))
      j.print_status = print_status::flush_failed;
  }
  j.out_count = 0;
}

void reset_output_buffer(PrintCore& p) { p.job.out_count = 0; }

std::vector<uint8_t> printer_code_bytes(const SettingsRecord& s, int entry) {
  if (entry < 0 || entry >= kPrinterCodeEntries) return {};
  const uint8_t* code = s.printer_codes[entry];
  int n = 0;
  while (n < 9 && code[n] != 0xFF) ++n;
  return std::vector<uint8_t>(code, code + n);
}

void send_printer_code(PrintCore& p, int entry) {
  for (uint8_t b : printer_code_bytes(p.settings, entry)) out_byte(p, b);
}

JobLayout job_layout(const SettingsRecord& s) {
  JobLayout l;
  l.page_length = s.page_length;
  l.pica = printer_code_bytes(s, code_pica);
  l.compress = printer_code_bytes(s, code_compress);
  l.nlq = printer_code_bytes(s, code_nlq);
  return l;
}

void send_start_codes(PrintCore& p) {
  const SettingsRecord& s = p.settings;
  p.job.out_count = 0;
  send_printer_code(p, code_initialize);
  if (s.compress_on) send_printer_code(p, code_compress);
  if (s.pica_on) send_printer_code(p, code_pica);
  if (s.nlq_on) send_printer_code(p, code_nlq);
  if (s.special_on) send_printer_code(p, code_special);
  out_flush(p);
}

void send_end_code(PrintCore& p) {
  send_printer_code(p, code_end);
  out_flush(p);
}

void send_form_feed(PrintCore& p) {
  if (p.job.count_only) return;
  send_printer_code(p, code_form_feed);
  // The sheet is out: nothing is on the new page yet, so a following file that prints
  // nothing does not eject a blank sheet.
  p.job.page_empty = true;
}

void send_line_end(PrintCore& p) {
  out_byte(p, 0x0D);
  out_byte(p, 0x0A);
}

void send_cr(PrintCore& p) { out_byte(p, 0x0D); }

void form_feed_now(PrintCore& p) {
  uint8_t name[kDeviceNameMax + 1] = {};
  current_device_text(p, name);
  uint16_t handle = 0;
  if (p.dos().open(reinterpret_cast<const char*>(name), open_mode::write, handle) != dos_error::ok) return;
  // A file destination is appended to, as a job appends; it is never overwritten.
  uint64_t end = 0;
  if (!p.dos().is_device(handle)) p.dos().seek(handle, seek_from::end, 0, end);
  PrintJob& j = p.job;
  uint16_t saved_handle = j.output_handle;
  bool saved_count_only = j.count_only;
  j.output_handle = handle;
  j.count_only = false;
  j.out_count = 0;
  send_form_feed(p);
  out_flush(p);
  j.output_handle = saved_handle;
  j.count_only = saved_count_only;
  p.dos().close(handle);
}

void write_formatted(PrintCore& p, const uint8_t* data, uint32_t count) {
  PrintJob& j = p.job;
  if (j.skipping || j.abort_code == abort_code::at_sheet || j.count_only || count == 0) return;
  if (p.settings.single_sheet) {
    write_byte_by_byte(p, data, count);
    return;
  }
  // Esc at the error prompt gave the chunk up: the rest of it, written in parts when
  // it outgrew the output area, is given up too (and asks no second time).
  if (j.write_failed && j.abort_code != abort_code::go_on) return;
  uint32_t done = 0;
  for (;;) {
    j.print_status = print_status::ready;
    j.write_failed = 0;
    uint32_t written = 0;
    if (write_block(p, data + done, count - done, written)) return;
    // A device that took part of the text before failing gets only the rest again,
    // so nothing prints twice; a failed write takes nothing and so starts over.
    done += written;
    j.print_status = print_status::device_failed;
    j.write_failed = 1;
    write_error_prompt(p);
    if (j.abort_code != abort_code::go_on) return;
  }
}

void out_write_formatted(PrintCore& p) {
  uint16_t n = p.job.out_count;
  p.job.out_count = 0;
  write_formatted(p, output_base(p), n);
}

void write_error_prompt(PrintCore& p) {
  Keeper kept(p, keep::place | keep::window);
  set_window(p, 5, 20, 7, 60);
  open_window(p);
  draw_frame(p);
  put_string_at(p, 6, 22, "Print Error!  [C]ontinue    [Esc] ");
  p.job.abort_code = wait_choice(p, "C") == 'C' ? abort_code::go_on : abort_code::this_file;
  close_window(p);
  kept.restore();
}

}  // namespace qv
