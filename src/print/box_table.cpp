// Translation of IBM line-drawing characters through the user's box table.
#include "print/box_table.h"

#include <array>

#include "print/print_core.h"

namespace qv {

namespace {

// Each shape: its single, double-horizontal, double and double-vertical forms.
constexpr uint8_t kGroups[11][4] = {
    {0xDA, 0xD5, 0xC9, 0xD6}, {0xBF, 0xB8, 0xBB, 0xB7}, {0xC0, 0xD4, 0xC8, 0xD3},
    {0xD9, 0xBE, 0xBC, 0xBD}, {0xC5, 0xD8, 0xCE, 0xD7}, {0xB3, 0xBA, 0xBA, 0xB3},
    {0xC4, 0xCD, 0xCD, 0xC4}, {0xC3, 0xC6, 0xCC, 0xC7}, {0xB4, 0xB5, 0xB9, 0xB6},
    {0xC2, 0xD1, 0xCB, 0xD2}, {0xC1, 0xCF, 0xCA, 0xD0}};

constexpr std::array<int8_t, 256> make_entries() {
  std::array<int8_t, 256> e{};
  for (int c = 0; c < 256; ++c) e[c] = c < 0x7F ? -1 : 11;
  // The first group holding a byte wins, as the table is searched in order.
  for (int g = 10; g >= 0; --g)
    for (uint8_t b : kGroups[g]) e[b] = static_cast<int8_t>(g);
  return e;
}

constexpr std::array<int8_t, 256> kEntries = make_entries();

}  // namespace

int box_entry(uint8_t c) { return kEntries[c]; }

uint8_t box_translate(const uint8_t* box_table, uint8_t c) {
  int e = kEntries[c];
  return e < 0 ? c : box_table[e];
}

uint8_t box_translate(const PrintCore& p, uint8_t c) {
  return box_translate(p.settings.box_table, c);
}

}  // namespace qv
