// Working state of the settings screens that lasts from one visit to the next.
#pragma once

#include <cstdint>

namespace qv {

struct SetupState {
  // Where the pointer stood when the default settings screen last closed.
  uint16_t settings_pointer_x = 40 * 8, settings_pointer_y = 12 * 8;
};

}  // namespace qv
