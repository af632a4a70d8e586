// The main loop: restart (scan, paint) and turns (browser, dispatch) until the user quits.
#pragma once

#include "frame/dispatch.h"

namespace qv {

struct Program;

// Rebuilds everything that depends on the directory: list, tags, copies, frame, bars; the
// pointer's place there becomes the browser's unless pointer_kept.
void restart_main_loop(Program& p, bool pointer_kept = false);
// One turn: runs the browser and carries out what it returns.
LoopStep main_loop_turn(Program& p);
// Restarts, then turns until the quit prompt answers Yes.
void run_main_loop(Program& p);

}  // namespace qv
