// What the viewer's keys and the fields of row 24 ask for, and the two tables that map
// them: one key map and one field table, read both to act and to draw or describe.
#pragma once

#include <cstdint>
#include <span>

#include "console/fields.h"
#include "console/key_map.h"

namespace qv {

enum class ViewAction : uint8_t {
  none,       // a click on the name or a gap: wait for the release
  redraw,     // any key the map does not hold: the same page again
  eol_marks,  // end-of-line marks on or off
  box_off,
  box_on,
  leave,
  page_up,
  page_down,
  line_up,
  line_down,
  home,
  end,
  find,
  find_next,
  find_previous,
  encoding,  // UTF-8 or code page 437
};

// The viewer's keys, first match wins; a description names the key where the help page
// does (the moves are named by the bar itself).
std::span<const KeyBinding<ViewAction>> view_key_map();
// Row 24: the name field and the key bar's fields.
std::span<const Field<ViewAction>> view_bar_fields();

}  // namespace qv
