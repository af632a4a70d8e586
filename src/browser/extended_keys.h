// The browser's own keys without a character (cursor keys, Page Down, F1 and the Alt
// toggles) as one key map; the help texts are checked against its descriptions.
#pragma once

#include <cstdint>
#include <span>

#include "console/key_map.h"

namespace qv {

enum class ExtendedKey : uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  page_down,
  help,
  box_mode,
  blink,
  auto_advance,
  sound,
};

std::span<const KeyBinding<ExtendedKey>> browser_extended_keys();

}  // namespace qv
