// The byte path to the printer: the output buffer, printer codes, line ends, and the
// writing of formatted text with the retry prompt on a failed write.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "print/print_core.h"

namespace qv {

// The work buffer holds the input chunk at its start and the output area behind it.
// The output area is written out early whenever it fills, so no input and no settings
// can overflow it.
constexpr int kChunkSize = 2560;
constexpr int kOutputBase = kChunkSize;
constexpr int kOutputCapacity = kWorkBufferSize - kChunkSize;  // 7680

// False only for a redirect whose printer codes are switched off: then no start, end,
// form feed or other printer code goes into the file.
inline bool printer_codes_allowed(const PrintCore& p) {
  return !(p.job.redirect_active && p.settings.redirect_codes_off);
}

// Where the driver reads each chunk.
inline uint8_t* chunk_buffer(PrintCore& p) { return p.work_buffer; }
inline uint8_t* output_base(PrintCore& p) { return p.work_buffer + kOutputBase; }

// Appends one byte; a full buffer is written out first (as formatted text while a
// chunk is formatted, else as a flush).
void out_byte_full(PrintCore& p, uint8_t b);
void out_bytes_spilling(PrintCore& p, const uint8_t* data, uint32_t count);
// Inline: the formatter appends a few bytes at a time, millions of times a job.
inline void out_byte(PrintCore& p, uint8_t b) {
  if (p.job.out_count >= kOutputCapacity) return out_byte_full(p, b);
  output_base(p)[p.job.out_count++] = b;
}
inline void out_bytes(PrintCore& p, const uint8_t* data, uint32_t count) {
  if (p.job.out_count + count > kOutputCapacity) return out_bytes_spilling(p, data, count);
  uint8_t* to = output_base(p) + p.job.out_count;
  if (count <= 8) {
    for (uint32_t i = 0; i < count; ++i) to[i] = data[i];
  } else {
    std::memcpy(to, data, count);
  }
  p.job.out_count = static_cast<uint16_t>(p.job.out_count + count);
}
// The same for a source with at least 64 readable bytes: short runs go as one or two
// fixed copies.
inline void out_bytes_from_64(PrintCore& p, const uint8_t* data, uint32_t count) {
  if (count <= 64 && p.job.out_count + 64u <= static_cast<uint32_t>(kOutputCapacity)) {
    uint8_t* to = output_base(p) + p.job.out_count;
    std::memcpy(to, data, 32);
    if (count > 32) std::memcpy(to + 32, data + 32, 32);
    p.job.out_count = static_cast<uint16_t>(p.job.out_count + count);
    return;
  }
  out_bytes(p, data, count);
}
// Writes the gathered bytes (not while count_only); print_status flush_failed on failure.
void out_flush(PrintCore& p);
void send_printer_code(PrintCore& p, int entry);  // PrinterCode entry, to the buffer
// An entry's code bytes: up to 9, before the first FFh.
std::vector<uint8_t> printer_code_bytes(const SettingsRecord& s, int entry);
// What a device that draws pages needs of the job: lines per sheet and the user's codes.
JobLayout job_layout(const SettingsRecord& s);
void send_start_codes(PrintCore& p);              // Initialize, Compress, Pica, NLQ, Special; flush
void send_end_code(PrintCore& p);                 // End; flush
void send_form_feed(PrintCore& p);                // FormFeed entry, nothing while count_only
void send_line_end(PrintCore& p);                 // CR LF
void send_cr(PrintCore& p);
void form_feed_now(PrintCore& p);  // the print menu's Formfeed item
void reset_output_buffer(PrintCore& p);
// Writes formatted text: nothing while skipping, count_only or abort_code at_sheet; one
// write with the retry prompt, or byte by byte with sheet pauses while single-sheet
// feeding.
void write_formatted(PrintCore& p, const uint8_t* data, uint32_t count);
// Writes what the output buffer holds as formatted text and empties it.
void out_write_formatted(PrintCore& p);
// "Print Error!" prompt: abort_code go_on on C, this_file on Esc.
void write_error_prompt(PrintCore& p);

}  // namespace qv
