// Carrying out the commands the browser returns, and the pull-downs they chain to.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

enum class LoopStep : uint8_t { turn, restart, exit };

// What follows one command: a step of the main loop, or (next != 0) the row of another
// command, carried out as if the browser had returned it.
struct RowResult {
  LoopStep step;
  uint8_t next;
};

// Commands: "S", Esc, "F", "D", Enter, "P", "H", "V", "R", "X"; any other does nothing.
LoopStep dispatch(Program& p, uint8_t command);
// The command's own screen.
void open_command_screen(Program& p, uint8_t command);
// The tests made after that screen returns, in order, with the actions they start.
RowResult follow_up(Program& p, uint8_t command);

}  // namespace qv
