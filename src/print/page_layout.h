// Page layout: line counting and page breaks, page ranges, the boxed file header with
// its dates and times, numbers, the single-sheet prompt and the page length entry.
#pragma once

#include <cstdint>

#include "host/machine.h"

namespace qv {

struct PrintCore;

constexpr int kHeaderBytes = 402;

// Counts one new output line (when paging is on) and breaks the page when due.
void count_line(PrintCore& p);
// A new page: page number, page range, and the FormFeed code when form_feed is set.
void page_break(PrintCore& p, bool form_feed);
// The boxed header for job_file_name: the current time from the machine's clock, the
// file's time from input_handle.
void print_header(PrintCore& p);
void print_header_at(PrintCore& p, const DateTime& now, uint16_t file_time, uint16_t file_date);
void print_date(PrintCore& p, uint8_t month, uint8_t day, uint16_t year);
void print_time(PrintCore& p, uint8_t hour, uint8_t minute);
// digits 1, 2, 4 or 5 (any other count gives 5), leading zeros as blanks.
void put_number(PrintCore& p, uint32_t value, int digits);
// The same on the screen at the cursor, width 1 to 5, in cur_attr. A figure with more
// digits than the field shows whole: the extra digits take the cells after the field,
// or with `Overflow::before` the cells before it, so that its right edge stays.
enum class Overflow { after, before };
void show_number(PrintCore& p, uint32_t value, int width, Overflow extra = Overflow::after);
void single_sheet_pause(PrintCore& p);
void ask_page_length(PrintCore& p);  // also in print/print_engine.h
// The end-of-file eject: false after a form feed from the file, on an empty new page,
// after Esc at a sheet prompt and for redirects without codes.
bool final_form_feed_due(const PrintCore& p);

}  // namespace qv
