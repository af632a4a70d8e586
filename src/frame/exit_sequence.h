// Leaving the program: start directory, settings saved, the machine put back.
#pragma once

namespace qv {

struct Program;

void exit_sequence(Program& p);

}  // namespace qv
