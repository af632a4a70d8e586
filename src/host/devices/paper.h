// Where a job's paper size comes from when the printer does not say.
#pragma once

#include "host/devices/sheet_geometry.h"

namespace qv {

// The locale's paper (A4 or Letter, as LC_PAPER says); A4 when it says nothing.
Paper locale_paper();

}  // namespace qv
