// Small helpers shared by the frame's tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless_machine.h"
#include "support/screen.h"

namespace qv::test {

// Timer divisors of the two chimes.
const std::vector<uint16_t> kLowChime = {1323648 / 392, 1323648 / 196};
const std::vector<uint16_t> kHighChime = {1323648 / 523, 1323648 / 261};

inline std::string bytes_of(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// A key pressed while the program waits: behind a mouse move, so the key flush that
// comes before a wait does not take it.
inline void key_while_waiting(HeadlessMachine& m, uint16_t key) {
  m.mouse_move(40, 12);
  m.key(key);
}

}  // namespace qv::test
