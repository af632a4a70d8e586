// The print engine's entry points used by the main loop, the browser and the print menu.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

// Job driver.
void print_job(Program& p);
void clear_page_range(Program& p);   // the page-range state of the job
void reset_job_flags(Program& p);    // per-job flags; page number 1
void ask_copies(Program& p);         // the browser's copies key on a tagged file
// Output.
void reset_output_buffer(Program& p);
void send_end_code(Program& p);
void form_feed_now(Program& p);
// Destinations.
void select_output_device(Program& p);
bool open_output_device(Program& p);  // false: print_status 7 and the low chime
void redirect_to_file(Program& p);
void enter_device_name(Program& p);
// The page-count preview and the inspection report.
// The page counts of the file name (up to 12 characters and 00h), as the browser's cursor
// showed it when the command was given.
void preview_pages(Program& p, const uint8_t* name);
void inspect_file(Program& p, bool silent);
void ask_page_length(Program& p);

}  // namespace qv
