// The Quit pull-down: asks whether to end the program.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

// How the Quit pull-down was left: Y, N, Esc (or No chosen), or a step sideways
// (menu_position 1 or 8).
enum class QuitAnswer : uint8_t { yes, no, cancel, sideways };
QuitAnswer quit_prompt(Program& p);

}  // namespace qv
