// The print engine on the command line: print, pages and inspect.
#pragma once

#include <string>
#include <vector>

namespace qv {

// args[0] is the subcommand ("print", "pages" or "inspect"). Returns the exit status.
int print_cli_main(const std::vector<std::string>& args);

}  // namespace qv
