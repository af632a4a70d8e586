// A screen's keys as one table {key word, action, description}: the screen looks a key up
// here, and the help texts are checked against the same table.
#pragma once

#include <cstdint>
#include <span>

#include "console/input.h"

namespace qv {

// How an entry's key word matches a key read.
enum class KeyMatch : uint8_t {
  scan,      // the scan code alone, whatever the shift keys and Num Lock
  extended,  // the scan code of a key without a character (00h, or E0h on the grey keys)
  letter,    // the character, letters in either case
  exact,     // the character as typed ('n' and 'N' differ)
};

template <class Action>
struct KeyBinding {
  uint16_t key;
  KeyMatch match;
  Action action;
  const char* description;  // what the help texts call it
};

inline bool key_matches(uint16_t entry, KeyMatch match, uint16_t k) {
  switch (match) {
    case KeyMatch::scan:
      return key::scan(k) == key::scan(entry);
    case KeyMatch::extended:
      return key::is_extended(k) && key::scan(k) == key::scan(entry);
    case KeyMatch::letter:
      return key::chr(k) != 0 && to_upper(key::chr(k)) == to_upper(key::chr(entry));
    case KeyMatch::exact:
      return key::chr(k) != 0 && key::chr(k) == key::chr(entry);
  }
  return false;
}

// The first entry of the map that matches k, or nullptr.
template <class Action>
const KeyBinding<Action>* find_binding(std::span<const KeyBinding<Action>> map, uint16_t k) {
  for (const KeyBinding<Action>& b : map) {
    if (key_matches(b.key, b.match, k)) return &b;
  }
  return nullptr;
}

// The action of k in the map, or otherwise.
template <class Action>
Action key_action(std::span<const KeyBinding<Action>> map, uint16_t k, Action otherwise) {
  const KeyBinding<Action>* b = find_binding(map, k);
  return b ? b->action : otherwise;
}

}  // namespace qv
