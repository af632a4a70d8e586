// Printing from the main loop: open the output device, run the job, finish it.
#pragma once

namespace qv {

struct Program;

// from_print_now: the browser's Ctrl-P, which keeps the page-range state of the job.
void print_path(Program& p, bool from_print_now);

}  // namespace qv
