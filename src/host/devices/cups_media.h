// The paper a CUPS destination prints on by default, with its printer's margins.
#pragma once

#include <cups/cups.h>

#include "host/devices/sheet_geometry.h"

namespace qv {

// The queue's default media (its size and the margins its printer cannot print in); the
// locale's paper when the queue does not say.
Paper cups_default_paper(cups_dest_t* dest);

}  // namespace qv
