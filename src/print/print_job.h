// The print job state shared by every layer of the print engine. One record for the
// whole run; values survive from job to job where the engine says so.
#pragma once

#include <cstdint>

#include "host/utf8_text.h"

namespace qv {

// What stops the formatting of a job (PrintJob::abort_code).
namespace abort_code {
constexpr uint8_t go_on = 0, this_file = 1, whole_job = 2, at_sheet = 4;
}
// How the output device stands (PrintJob::print_status).
namespace print_status {
constexpr uint8_t ready = 0, flush_failed = 1, device_failed = 7;
}

// The formatter keeps the unfinished output line here between chunks, so a line reads
// the same whatever the chunk edges. Wider lines spill (look-back then stops there).
constexpr int kLineKeep = 4096;
// Room behind the kept line for the whole vectors the formatter's fast step stores.
constexpr int kLineSlack = 32;

// Break classes of the characters of the kept line, from the input byte that made them.
namespace brk {
constexpr uint8_t none = 0;      // ordinary character
constexpr uint8_t after = 1;     // , . - _ and 7Bh up: a line may end after it
constexpr uint8_t blank = 2;     // a space (or a joined line feed): a line may end before it
constexpr uint8_t tab = 3;       // first space of an expanded tab
constexpr uint8_t tab_more = 4;  // further spaces of that tab
}  // namespace brk

// What a character of the kept line is beyond its byte (PrintJob::line_cp), for a file
// read as UTF-8: 0 when the byte is code page 437 text; otherwise the character, the
// second column of a wide one, or a character with combining marks kept beside it.
namespace cell {
constexpr char32_t wide_tail = 0x80000000u;
constexpr char32_t cluster = 0x40000000u;  // | index into PrintJob::clusters
}  // namespace cell

// A character with combining marks that compose to no single character.
struct MarkCluster {
  char32_t base = 0;  // 0: the cell's byte, code page 437 text
  char32_t marks[3] = {};
  uint8_t count = 0;
};
constexpr int kMarkClusters = 64;

// The last page of a range that runs to the end of the file.
constexpr uint32_t kToTheEnd = 0xFFFFFFFFu;

// Page, line and sheet counters hold any file's count; where a number is printed or
// shown in a fixed field it keeps that field's width.
struct PrintJob {
  uint8_t job_file_name[66] = {};
  uint16_t input_handle = 0;
  uint16_t output_handle = 0;
  bool redirect_active = false;
  bool count_only = false;
  int16_t copies_left = 0;
  uint8_t abort_code = abort_code::go_on;  // Esc at a sheet prompt: at_sheet
  uint8_t write_failed = 0;
  // The input could not be read to its end: no count or print of it may pass as done.
  bool read_failed = false;
  uint8_t print_status = print_status::ready;
  uint32_t page_number = 1;
  uint32_t start_page = 1, last_page = kToTheEnd;
  bool page_range_print = false;  // asked for (Ctrl-P): the main loop prints with a range
  uint8_t print_now = 0;  // 1 range accepted, FFh range prompt cancelled
  bool range_done = false, skipping = false;
  uint16_t line_count = 0;
  uint32_t line_number = 0;
  // The five columns of line number number_text_of, kept to count on from.
  uint8_t number_text[8] = {};  // eight, so the five go out as one fixed copy
  uint32_t number_text_of = 0;
  bool number_text_valid = false;
  uint32_t sheet_number = 0;
  bool first_sheet = false;
  bool file_start = false;
  uint8_t last_char = 0;
  // The line being ended is a form feed from the file: in print mode 0 only that page
  // end sends the FormFeed code (last_char is also FF after any page break).
  bool file_form_feed = false;
  bool page_empty = true;
  uint16_t bytes_per_cell = 0, bar_cells = 0, cell_accu = 0;
  bool bar_drawn = false;

  // --- formatter -------------------------------------------------------------
  uint16_t column = 1;                   // 1-based column of the next character
  uint16_t eff_left = 0, eff_right = 0;  // eff_right 0: no right margin
  uint8_t blank_run = 0;
  bool after_break = false;
  bool wrapped = false;  // the driver clears it at the start of each file
  // The unfinished output line: held blanks (spilled runs of trailing blanks), then the
  // kept characters with their break classes. Nothing here is written until the line
  // ends, the file ends or the job stops.
  uint16_t line_len = 0;
  uint32_t held_blanks = 0;
  bool line_spilled = false;  // part of the line is already out (look-back stops)
  bool number_space = false;  // the space after a line number, not yet out
  uint32_t skip_left = 0;     // leading blanks still to skip on this input line
  bool skip_used = false;     // this input line has had its leading-blank skip
  uint8_t line_text[kLineKeep + kLineSlack] = {};
  uint8_t line_brk[kLineKeep + kLineSlack] = {};
  // --- text encoding -------------------------------------------------------------
  TextEncoding encoding = TextEncoding::automatic;  // asked for: per file, or forced
  bool utf8 = false;          // the file being formatted is read as UTF-8
  bool bom_check = false;     // at its start: a byte-order mark is skipped
  bool encoding_pending = false;  // a stream: decided on the first chunk read
  bool cells_mapped = false;  // the kept line goes out through the printer's code page
  bool text_takes_utf8 = false;  // the destination renders text: it gets UTF-8
  Utf8Decoder utf8_decoder;
  // What each character of the kept line is beyond its byte (see cell); kept only while
  // line_chars, which the first such character sets (the line is code page 437 till then).
  bool line_chars = false;
  // A character of the kept line goes out as more than its byte in line_text (a wide
  // one, marks, or one code page 437 has no single byte for): the line goes through the
  // code page. Else line_text is what a code page 437 printer gets.
  bool line_needs_cells = false;
  char32_t line_cp[kLineKeep + kLineSlack] = {};
  MarkCluster clusters[kMarkClusters] = {};
  // A UTF-8 chunk's run of code page 437 characters as their bytes, for the byte path.
  uint8_t utf8_plain[1024] = {};
  uint8_t cluster_count = 0;
  // The box table as a byte-for-byte translation, built when the table changes.
  uint8_t box_out[256] = {};
  uint8_t box_out_for[12] = {};
  bool box_out_built = false;

  // --- output buffer -----------------------------------------------------------
  uint16_t out_count = 0;       // bytes appended since the last write; out_ptr = base + out_count
  bool out_formatting = false;  // inside format_chunk: a full buffer is written as text
  uint16_t key_countdown = 0;   // bytes until the next look at the keyboard
  // Where page_break shows the running page number while count_only (the preview's
  // table); printing shows it on the progress window, row 2, column 30.
  uint8_t page_show_row = 2, page_show_col = 30;

  // --- inspection results (kept until the next inspection) ---------------------
  bool has_form_feed = false;
  bool has_tab = false;
  uint16_t common_margin = 999;
  bool margin_known = false;
  uint16_t longest_line = 0;
};

}  // namespace qv
