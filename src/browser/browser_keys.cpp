// Looking a key word up in the browser's key table.
#include "browser/browser_keys.h"

#include "console/input.h"

namespace qv {

namespace {

bool extended(uint16_t k) { return key::chr(k) == 0 || key::chr(k) == 0xE0; }

bool same_key(uint16_t entry, uint16_t k) {
  if (extended(entry)) return extended(k) && key::scan(k) == key::scan(entry);
  return !extended(k) && to_upper(key::chr(k)) == key::chr(entry);
}

}  // namespace

const KeyAction* find_key_action(const BrowserKeys& t, uint16_t k) {
  for (const KeyAction& a : t.keys)
    if (same_key(a.key, k)) return &a;
  return nullptr;
}

}  // namespace qv
