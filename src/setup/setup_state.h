// The setup screens' memory that lasts the whole run. It is not a setting and is not saved.
#pragma once

#include <cstdint>

namespace qv {

struct SetupState {
  // Where the pointer stood when the default settings screen last closed.
  uint16_t settings_pointer_x = 40 * 8, settings_pointer_y = 12 * 8;
  // The colour setup's chosen item (1 NORMAL to 5 CURSOR), kept from one use to the next.
  uint8_t colour_item = 1;
};

}  // namespace qv
