// The one object that owns all of the program's state, on one Machine. Every layer's
// operations take the part of it they need; a test builds a fresh one on a
// HeadlessMachine.
#pragma once

#include <string>

#include "host/machine.h"
#include "print/print_core.h"
#include "setup/setup_state.h"
#include "viewer/viewer_state.h"

namespace qv {

struct Program : PrintCore {
  // Installs the frame's browser keys.
  explicit Program(Machine& m);

  ViewerState viewer;
  SetupState setup;
  // Why the printer's code page named in the environment cannot be used; every print
  // then ends on the printer-not-ready notice with this line.
  std::string code_page_error;
};

}  // namespace qv
