// The main loop's own requests; none is stored in the configuration. A screen's answer
// never goes through here: it returns it (see frame/dispatch.h).
#pragma once

#include <cstdint>

namespace qv {

struct MainFlags {
  // Asked of the main loop by the keys whose screens changed the directory (F5, Alt-R,
  // and F5 on the help page): read it again at the next turn.
  bool rescan_request = false;
};

}  // namespace qv
