// The print engine's entry points used by the main loop, the browser and the print menu.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

// Job driver.
void print_job(PrintCore& p);
void clear_page_range(PrintCore& p);  // the page-range state of the job
void reset_job_flags(PrintCore& p);   // per-job flags; page number 1
void ask_copies(PrintCore& p);        // the browser's copies key on a tagged file
// Output.
void reset_output_buffer(PrintCore& p);
void send_end_code(PrintCore& p);
void form_feed_now(PrintCore& p);
// Destinations.
void select_output_device(PrintCore& p);
// The step to the next destination alone, without opening it.
void step_output_device(PrintCore& p);
bool open_output_device(PrintCore& p);  // false: print_status device_failed, low chime
// True when a file was written (the directory is to be read anew).
bool redirect_to_file(PrintCore& p);
void enter_device_name(PrintCore& p);
// The page-count preview and the inspection report.
// The page counts of the file name (up to 12 characters and 00h), as the browser's cursor
// showed it when the command was given.
void preview_pages(PrintCore& p, const uint8_t* name);
void inspect_file(PrintCore& p, bool silent);
void ask_page_length(PrintCore& p);

}  // namespace qv
