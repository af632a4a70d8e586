// The viewer's state that lasts the whole run: the two drawing switches. They are not
// settings and are not saved.
#pragma once

#include <cstdint>

namespace qv {

struct ViewerState {
  uint8_t eol_marks = 0;  // 1: the character 11h at the end of every line
  uint8_t box_view = 0;   // 1: characters drawn through the box translation table
};

}  // namespace qv
