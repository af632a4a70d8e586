// The wide counters of the progress bar: a large file takes more bytes per bar cell
// than a 16-bit counter holds.
#pragma once

#include <cstdint>

namespace qv {

struct JobProgress {
  uint32_t bytes_per_cell = 1;
  uint32_t cell_accu = 0;
  bool drawn_skipping = false;  // the colour the bar was last drawn in
};

}  // namespace qv
