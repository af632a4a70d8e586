// The print menu's four printer code switches: Pica, NLQ and Compress exclude each other,
// Special stands alone.
#pragma once

#include <cstdint>

#include "console/settings_record.h"

namespace qv {

enum class CodeSwitch : uint8_t { pica, nlq, compress, special };

// Flips one switch, keeping Pica, NLQ and Compress mutually exclusive. Returns true when
// compress_on changed (the menu bar then shows the other pair of margins).
bool toggle_code_switch(SettingsRecord& s, CodeSwitch which);

}  // namespace qv
