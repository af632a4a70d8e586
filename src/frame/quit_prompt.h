// The Quit pull-down: asks whether to end the program.
#pragma once

#include <cstdint>

#include "console/pulldown.h"

namespace qv {

struct Program;

// How the Quit pull-down was left: Y, N, Esc (or No chosen), or a step sideways
// (towards View or Help).
enum class QuitAnswer : uint8_t { yes, no, cancel, sideways };
MenuExit<QuitAnswer> quit_prompt(Program& p);

}  // namespace qv
