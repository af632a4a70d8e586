// PLACEHOLDER until the main loop lands.
#include "frame/program_run.h"

namespace qv {
void run_program(Program&) {}
}  // namespace qv
