// The colour setup's keys, apart from the screen.
#pragma once

#include <cstdint>
#include <span>

#include "console/key_map.h"

namespace qv {

enum class ColourAction : uint8_t { none, down, up, left, right, leave, take, item };

// Arrows move in the palette, Enter stores the colour under the cursor, a letter picks the
// item; a description is the key's text on the screen.
std::span<const KeyBinding<ColourAction>> colour_setup_key_map();

}  // namespace qv
