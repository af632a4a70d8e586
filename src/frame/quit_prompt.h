// The Quit pull-down: asks whether to end the program.
#pragma once

namespace qv {

struct Program;

// Leaves quit_answer "Y", "N", Esc, or 0 after a sideways move (menu_position 1 or 8).
void quit_prompt(Program& p);

}  // namespace qv
