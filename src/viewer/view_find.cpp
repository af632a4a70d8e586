// Text search over the file window: each window of bytes is searched in place; a match
// that crosses from one window into the next is found in a small join of the two edges,
// so memory stays at the window and a few dozen bytes whatever the file's size.
#include "viewer/view_find.h"

#include <algorithm>
#include <cstring>

#include "viewer/view_window.h"

namespace qv {

namespace {

constexpr uint8_t fold(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; }

bool matches_at(const FindText& t, const uint8_t* s) {
  for (int i = 1; i < t.length; ++i) {
    if (fold(s[i]) != t.bytes[i]) return false;
  }
  return true;
}

const uint8_t* find_byte(uint8_t c, const uint8_t* s, const uint8_t* end) {
  return s < end ? static_cast<const uint8_t*>(std::memchr(s, c, static_cast<size_t>(end - s)))
                 : nullptr;
}

// Index of the first match in s[0, n) starting below limit, or -1. Each case of a first
// letter keeps its own next place, so every byte is looked at once.
int64_t first_in(const FindText& t, const uint8_t* s, size_t n, size_t limit) {
  if (n < t.length) return -1;
  const uint8_t* end = s + std::min(limit, n - t.length + 1);
  uint8_t lower = t.bytes[0];
  bool letter = lower >= 'a' && lower <= 'z';
  uint8_t upper = letter ? static_cast<uint8_t>(lower - 32) : lower;
  const uint8_t* next_lower = find_byte(lower, s, end);
  const uint8_t* next_upper = letter ? find_byte(upper, s, end) : nullptr;
  while (next_lower || next_upper) {
    bool take_lower = next_lower && (!next_upper || next_lower < next_upper);
    const uint8_t* at = take_lower ? next_lower : next_upper;
    if (matches_at(t, at)) return at - s;
    if (take_lower) {
      next_lower = find_byte(lower, at + 1, end);
    } else {
      next_upper = find_byte(upper, at + 1, end);
    }
  }
  return -1;
}

// Index of the last match in s[0, n) starting at or after from, or -1.
int64_t last_in(const FindText& t, const uint8_t* s, size_t n, size_t from) {
  if (n < t.length) return -1;
  for (size_t i = n - t.length + 1; i-- > from;) {
    if (fold(s[i]) == t.bytes[0] && matches_at(t, s + i)) return static_cast<int64_t>(i);
  }
  return -1;
}

// Looks at the bytes between the checks; true when stop() asked to stop.
struct StopCheck {
  const std::function<bool()>& stop;
  uint64_t seen = 0;
  bool after(uint64_t n) {
    seen += n;
    if (seen < kFindCheckBytes) return false;
    seen = 0;
    return stop && stop();
  }
};

// The window's end flag belongs to the moves; a search that reads to the end leaves it.
struct KeepEnd {
  ViewWindow& w;
  uint8_t at_end = w.at_end;
  ~KeepEnd() { w.at_end = at_end; }
};

}  // namespace

FindText find_text(const uint8_t* typed, int count) {
  FindText t;
  t.length = static_cast<uint8_t>(std::clamp(count, 0, kFindMax));
  for (int i = 0; i < t.length; ++i) t.bytes[i] = fold(typed[i]);
  return t;
}

FindResult find_forward(ViewWindow& w, const FindText& t, uint64_t from,
                        const std::function<bool()>& stop, uint64_t& at) {
  if (t.length == 0) return FindResult::none;
  KeepEnd kept{w};
  StopCheck check{stop};
  const size_t edge = t.length - 1u;
  uint8_t join[2 * kFindMax];
  size_t carried = 0;  // the last bytes before pos, for a match that crosses into the window
  uint64_t pos = from;
  const uint8_t* bytes = nullptr;
  while (uint32_t n = w.view_span(pos, bytes)) {
    size_t taken = std::min<size_t>(edge, n);
    std::memcpy(join + carried, bytes, taken);
    int64_t i = first_in(t, join, carried + taken, carried);
    if (i >= 0) {
      at = pos - carried + static_cast<uint64_t>(i);
      return FindResult::found;
    }
    i = first_in(t, bytes, n, n);
    if (i >= 0) {
      at = pos + static_cast<uint64_t>(i);
      return FindResult::found;
    }
    // Carry the last edge bytes of what has been seen.
    size_t total = carried + n;
    size_t keep = std::min(edge, total);
    if (n >= keep) {
      std::memcpy(join, bytes + (n - keep), keep);
    } else {
      std::memmove(join, join + (carried + taken - keep), keep);
    }
    carried = keep;
    pos += n;
    if (check.after(n)) return FindResult::stopped;
  }
  return FindResult::none;
}

FindResult find_backward(ViewWindow& w, const FindText& t, uint64_t before,
                         const std::function<bool()>& stop, uint64_t& at) {
  if (t.length == 0) return FindResult::none;
  KeepEnd kept{w};
  StopCheck check{stop};
  const size_t edge = t.length - 1u;
  uint8_t join[2 * kFindMax];
  size_t carried = 0;  // the first bytes at pos, for a match that crosses out of the window
  uint8_t carry[kFindMax];
  uint64_t pos = before;
  const uint8_t* bytes = nullptr;
  while (uint32_t n = w.view_span_before(pos, bytes)) {
    size_t taken = std::min<size_t>(edge, n);
    std::memcpy(join, bytes + (n - taken), taken);
    std::memcpy(join + taken, carry, carried);
    int64_t i = last_in(t, join, taken + carried, 0);
    if (i >= 0) {
      at = pos - taken + static_cast<uint64_t>(i);
      return FindResult::found;
    }
    i = last_in(t, bytes, n, 0);
    if (i >= 0) {
      at = pos - n + static_cast<uint64_t>(i);
      return FindResult::found;
    }
    size_t keep = std::min(edge, n + carried);
    if (n >= keep) {
      std::memcpy(carry, bytes, keep);
    } else {
      std::memmove(carry + n, carry, keep - n);
      std::memcpy(carry, bytes, n);
    }
    carried = keep;
    pos -= n;
    if (check.after(n)) return FindResult::stopped;
  }
  return FindResult::none;
}

}  // namespace qv
