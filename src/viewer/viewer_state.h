// The viewer's state: its file window over the work buffer and its screen flags.
#pragma once

#include <cstdint>

namespace qv {

struct ViewerState {
  bool scrolled = false;
};

}  // namespace qv
