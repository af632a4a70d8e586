// The wide counters of the progress bar (a large file takes more bytes per bar cell
// than a 16-bit counter holds) and the bytes of the file still to read.
#pragma once

#include <cstdint>

namespace qv {

struct JobProgress {
  uint32_t bytes_per_cell = 1;
  uint32_t cell_accu = 0;
  bool drawn_skipping = false;  // the colour the bar was last drawn in
  // Bytes of the file still to read, from its size when the copy began (0: unknown), so
  // a file that grows while it prints (the output appended to it) still ends.
  uint64_t bytes_left = 0;
};

}  // namespace qv
