// The exchange sort of one group of the list: repeated full passes until none exchanges.
#include <algorithm>
#include <cstring>

#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/sort_box.h"

namespace qv {

namespace {

// Extension sort: the key starts after the first dot of the name, at 9 when it has none.
int extension_offset(const uint8_t* e) {
  for (int i = 0; i < kEntrySize; ++i)
    if (e[i] == '.') return i + 1;
  return 9;
}

// Compares at most len key bytes as unsigned bytes; a stored record may hold any offset
// or length, so the key never reaches past the 12 bytes of an entry.
bool key_greater(const uint8_t* a, int off_a, const uint8_t* b, int off_b, int len) {
  int n = std::min({std::max(len, 1), kEntrySize - off_a, kEntrySize - off_b});
  for (int i = 0; i < n; ++i) {
    if (a[off_a + i] != b[off_b + i]) return a[off_a + i] > b[off_b + i];
  }
  return false;
}

bool one_pass(BrowserCore& p, int first, int last) {
  SettingsRecord& s = p.settings;
  bool by_extension = s.sort_mode == 1 && !p.browser.sorting_directories;
  bool exchanged = false;
  for (int i = first; i + 1 < last; ++i) {
    uint8_t* a = p.files.entries[i];
    uint8_t* b = p.files.entries[i + 1];
    int off_a = s.sort_key_offset, off_b = s.sort_key_offset;
    if (by_extension) {
      off_a = extension_offset(a);
      off_b = extension_offset(b);
      s.sort_key_offset = static_cast<uint16_t>(off_a);
      s.sort_second_offset = static_cast<uint16_t>(off_b);
    }
    if (!key_greater(a, off_a, b, off_b, s.sort_key_length)) continue;
    uint8_t t[kEntrySize];
    std::memcpy(t, a, kEntrySize);
    std::memcpy(a, b, kEntrySize);
    std::memcpy(b, t, kEntrySize);
    exchanged = true;
  }
  return exchanged;
}

}  // namespace

void sort_group(BrowserCore& p) {
  draw_sort_box(p, true);
  FileList& f = p.files;
  int first = f.write_position;
  // Only stored entries are sorted, whatever the counters say.
  int last = std::min<int>(first + f.group_count, f.entry_count);
  if (p.settings.sort_mode == 2 || last - first < 2) return;
  while (one_pass(p, first, last)) {
  }
}

}  // namespace qv
