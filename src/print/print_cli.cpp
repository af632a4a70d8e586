// PLACEHOLDER until the command-line engine lands.
#include "print/print_cli.h"

#include <cstdio>

namespace qv {
int print_cli_main(const std::vector<std::string>&) {
  std::fputs("quorvanix: not built yet\n", stderr);
  return 1;
}
}  // namespace qv
