// The machine on a real terminal: ncursesw for the display and input, POSIX for the rest.
#pragma once

#include <memory>
#include <string>

#include "host/dos/host_dos.h"
#include "host/machine.h"

namespace qv {

// nullptr with a message in error when no terminal can be used (no /dev/tty, unknown
// terminal type).
std::unique_ptr<Machine> make_terminal_machine(const HostDosConfig& dos, std::string& error);

}  // namespace qv
