// Building the program's state: the frame's keys go into the browser's table.
#include "frame/program.h"

#include "frame/browser_keys_table.h"

namespace qv {

Program::Program(Machine& m) : PrintCore(m) { install_browser_keys(*this); }

}  // namespace qv
