// Looking a key word up in the browser's key table.
#include "browser/browser_keys.h"

#include "console/input.h"

namespace qv {

namespace {

bool same_key(uint16_t entry, uint16_t k) {
  using key::is_extended;
  if (is_extended(entry)) return is_extended(k) && key::scan(k) == key::scan(entry);
  return !is_extended(k) && to_upper(key::chr(k)) == key::chr(entry);
}

}  // namespace

const KeyAction* find_key_action(const BrowserKeys& t, uint16_t k) {
  for (const KeyAction& a : t.keys)
    if (same_key(a.key, k)) return &a;
  return nullptr;
}

}  // namespace qv
