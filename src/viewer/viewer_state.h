// The viewer's state that lasts the whole run: the two drawing switches and the last text
// searched for. They are not settings and are not saved.
#pragma once

#include <cstdint>

#include "viewer/view_find.h"

namespace qv {

struct ViewerState {
  uint8_t eol_marks = 0;  // 1: the character 11h at the end of every line
  uint8_t box_view = 0;   // 1: characters drawn through the box translation table
  FindText find;          // n and N find it again, in the next viewing too
};

}  // namespace qv
