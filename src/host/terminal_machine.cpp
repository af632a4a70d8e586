// PLACEHOLDER until the terminal presenter lands.
#include "host/terminal_machine.h"

namespace qv {
std::unique_ptr<Machine> make_terminal_machine(const HostDosConfig&, std::string& error) {
  error = "terminal support is not built yet";
  return nullptr;
}
}  // namespace qv
