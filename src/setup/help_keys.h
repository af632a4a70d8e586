// The help page's keys: the function keys of its panel open their screens over the page;
// any other key or a button closes it.
#pragma once

#include <cstdint>
#include <span>

#include "console/key_map.h"

namespace qv {

enum class HelpPageAction : uint8_t {
  close,
  stay,  // F1 and F8: the page stays
  margins,
  printer_model,
  make_directory,
  info,
  mouse_keys,  // the mouse keys' summary, then the page closes
};

// Each described by its name on the function key panel.
std::span<const KeyBinding<HelpPageAction>> help_page_key_map();

}  // namespace qv
