// The main loop's own requests; none is stored in the configuration. A screen's answer
// never goes through here: it returns it (see frame/dispatch.h).
#pragma once

#include <cstdint>

namespace qv {

struct MainFlags {
  // Asked of the main loop by the browser (a failed scan, Ctrl-X, the keys whose screens
  // changed the directory): read the directory again; or (Ctrl-R, Alt-C) draw it all again.
  bool rescan_request = false;
  bool refresh_request = false;
};

}  // namespace qv
