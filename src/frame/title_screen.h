// The title screen shown at start-up when show_title is nonzero.
#pragma once

namespace qv {

struct Program;

// Draws the title; waits for a key or a mouse button only when show_title is 1.
void show_title_screen(Program& p);

}  // namespace qv
