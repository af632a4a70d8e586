// The whole run: start-up, the main loop, the exit sequence.
#include "frame/program_run.h"

#include "frame/exit_sequence.h"
#include "frame/main_loop.h"
#include "frame/startup.h"

namespace qv {

void run_program(Program& p) {
  start_up(p);
  run_main_loop(p);
  exit_sequence(p);
}

}  // namespace qv
