// The full-screen program: start-up, the main loop and the exit sequence.
#pragma once

namespace qv {

struct Program;

// Runs until the user quits through the quit prompt.
void run_program(Program& p);

}  // namespace qv
