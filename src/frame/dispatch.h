// Carrying out the commands the browser returns, and the pull-downs they chain to.
#pragma once

#include <cstdint>

#include "files/file_screens.h"
#include "frame/quit_prompt.h"
#include "setup/setup_screens.h"
#include "viewer/viewer.h"

namespace qv {

struct Program;

// What a command's screen decided, for the row's follow step; each screen fills its own.
struct ScreenResult {
  EntryKind entry = EntryKind::none;        // Enter and R: the entry under the cursor
  PrintChoice print = PrintChoice::nothing;  // P
  QuitAnswer quit = QuitAnswer::sideways;    // Esc
  FileChoice file = FileChoice::nothing;     // F
  DirChoice dir = DirChoice::left;           // D
  DriveChoice drive = DriveChoice::left;     // X
  SetChoice set = SetChoice::left;           // S
  ViewChoice view = ViewChoice::left;        // V
  HelpChoice help = HelpChoice::nothing;     // H
  // A pull-down left sideways: the menu-bar field (menu_pos) whose pull-down opens next.
  uint8_t towards = 0;
  // X: the dialog moved the pointer, so a restart in this turn puts it back where the
  // browser had it rather than taking the dialog's place as the browser's.
  bool pointer_kept = false;
};

// restart_pointer_kept: a restart that leaves the browser's pointer place as it is.
enum class LoopStep : uint8_t { turn, restart, restart_pointer_kept, exit };

// What follows one command: a step of the main loop, or (next != 0) the row of another
// command, carried out as if the browser had returned it.
struct RowResult {
  LoopStep step;
  uint8_t next;
};

// Commands: "S", Esc, "F", "D", Enter, "P", "H", "V", "R", "X"; any other does nothing.
LoopStep dispatch(Program& p, uint8_t command);
// The command's own screen, and what it decided.
ScreenResult open_command_screen(Program& p, uint8_t command);
// The tests made after that screen returns, in order, with the actions they start.
RowResult follow_up(Program& p, uint8_t command, const ScreenResult& result);

}  // namespace qv
