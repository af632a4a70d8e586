// The fields of the menu bar (row 3) and the status line (row 24) under the left button:
// one table each, read to draw the bar's fixed texts, to find the field under a click and,
// for the status line's indicators, to place what they draw.
#pragma once

#include <cstdint>
#include <span>

#include "console/fields.h"

namespace qv {

// A menu-bar click acts as the letter of its pull-down; margins opens the print options.
constexpr uint8_t kMarginsField = 0;
std::span<const Field<uint8_t>> menu_bar_fields();

enum class StatusAction : uint8_t {
  inspect,  // as F8
  print_mode,
  header,
  tag_all,
  box_mode,
  blink,
  sound,
  advance,
  numbers,
  filter,
  separator,  // a double line between two fields: a click there does nothing
};
std::span<const Field<StatusAction>> status_fields();
// The first column of the status line's field for a.
int status_column(StatusAction a);

}  // namespace qv
