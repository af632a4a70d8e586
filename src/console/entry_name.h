// The name an entry shows in a field: its 8.3 name, or, where that is only an alias, the
// file's own host name, cut to the field with its tail kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "console/core.h"

namespace qv {

// Cells to draw as characters (never markup), at most room of them.
std::vector<uint8_t> entry_name_cells(Core& p, const char* dos_name, size_t room);

}  // namespace qv
