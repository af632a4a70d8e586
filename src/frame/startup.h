// Preparing the machine, the screen and the settings before the main loop.
#pragma once

namespace qv {

struct Program;

void start_up(Program& p);
// The colour set for a VGA colour display when no configuration file was found.
void load_bright_colours(Program& p);

}  // namespace qv
