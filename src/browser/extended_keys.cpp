// The browser's key map of extended keys.
#include "browser/extended_keys.h"

namespace qv {

namespace {

using enum ExtendedKey;
constexpr KeyMatch kExt = KeyMatch::extended;

// Consulted after the installed key table has found no match, so an entry there hides the one
// here; a key in neither just starts the next turn. A new action also needs its case in the
// browser loop's switch, or its key does nothing.
constexpr KeyBinding<ExtendedKey> kKeys[] = {
    {key::up, kExt, up, "cursor keys"},
    {key::down, kExt, down, "cursor keys"},
    {key::left, kExt, left, "cursor keys"},
    {key::right, kExt, right, "cursor keys"},
    {key::home, kExt, home, "[Home] = top-left"},
    {key::end, kExt, end, "[End] = bottom-right"},
    {key::pgdn, kExt, page_down, "[Page Dn]"},
    {key::f1, kExt, help, "Help"},
    {key::alt_b, kExt, box_mode, "[Alt-B]    Toggle Ibm/User defined Box Graphics"},
    {key::alt_f, kExt, blink, "[Alt-F]    Toggle Cursor Flash"},
    {key::alt_m, kExt, auto_advance, "[Alt-M]    Toggle auto Tag advance"},
    {key::alt_s, kExt, sound, "[Alt-S]    Toggle Sound"},
};

}  // namespace

// The array has static storage, so the returned span stays valid.
std::span<const KeyBinding<ExtendedKey>> browser_extended_keys() { return kKeys; }

}  // namespace qv
