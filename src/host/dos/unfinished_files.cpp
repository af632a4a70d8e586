// Named temporary files of copies under way (see unfinished_files.h).
#include "host/dos/unfinished_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace qv::posix {

namespace {

// One copy runs at a time; a few slots leave room for a copy the program may abandon
// while it starts the next.
constexpr int kSlots = 4;

struct Slot {
  char path[PATH_MAX];
  volatile sig_atomic_t used;
};
Slot g_slots[kSlots];

}  // namespace

int note_unfinished(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (g_slots[i].used) continue;
    std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the path before the flag
    g_slots[i].used = 1;
    return i;
  }
  return -1;
}

void forget_unfinished(int slot) {
  if (slot >= 0 && slot < kSlots) g_slots[slot].used = 0;
}

void remove_unfinished_files() {
  for (Slot& s : g_slots) {
    if (!s.used) continue;
    unlink(s.path);
    s.used = 0;
  }
}

}  // namespace qv::posix
