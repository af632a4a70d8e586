// The file window's cache and byte stepping: shifts by one half when stepping runs off an
// end of the buffer, a reload aligned to a half when an access lands anywhere else.
#include "viewer/view_window.h"

#include <cstring>

#include "host/dos.h"

namespace qv {

void ViewWindow::attach(uint16_t h) {
  handle = h;
  loaded = false;
  base_offset = 0;
  data_end = kViewNoEnd;
  top = 0;
  at_end = view_at_end::no;
  hit_top = batch_move = scrolled_once = shifted = 0;
}

// Reads count bytes of the file at base_offset + at into the buffer at position at. A
// failed read counts as nothing read; fewer bytes than asked mark the end of the data.
uint32_t ViewWindow::view_read(uint32_t at, uint32_t count) {
  data_end = kViewNoEnd;
  uint64_t where = 0;
  uint32_t got = 0;
  ++reads;
  if (dos_.seek(handle, seek_from::start, static_cast<int64_t>(base_offset + at), where) != dos_error::ok ||
      where != base_offset + at || dos_.read(handle, buffer + at, count, got) != dos_error::ok) {
    got = 0;
  }
  if (got > count) got = count;
  bytes_read += got;
  if (got < count) data_end = at + got;
  return got;
}

// Stepping ran off the buffer's end: the upper half becomes the lower one and the half
// after it is read once, from its own offset.
void ViewWindow::shift_forward() {
  shifted = 1;
  std::memmove(buffer, buffer + kViewHalf, kViewHalf);
  base_offset += kViewHalf;
  view_read(kViewHalf, kViewHalf);
}

// The text area is cleared once, at the first shift since the last draw: a line up over a
// long line shifts many times, and the page drawn next covers the area anyway.
void ViewWindow::shift_backward() {
  bool first = shifted == 0;
  shifted = 1;
  uint32_t kept = valid() < kViewHalf ? valid() : kViewHalf;  // data in the old lower half
  std::memmove(buffer + kViewHalf, buffer, kViewHalf);
  base_offset -= kViewHalf;
  uint32_t got = view_read(0, kViewHalf);
  // The half read lies before bytes already known, so the end stays where it was unless
  // the file has shrunk under us.
  if (got == kViewHalf) data_end = kept == kViewHalf ? kViewNoEnd : kViewHalf + kept;
  if (first) screen_.clear_text_area();
}

// Loads the window so that pos is inside it: in the lower half when stepping forward, in
// the upper half when stepping back (as far as the start of the file allows).
void ViewWindow::reload(uint64_t pos, bool backward) {
  shifted = 1;
  uint64_t half_start = pos / kViewHalf * kViewHalf;
  base_offset = backward && half_start >= kViewHalf ? half_start - kViewHalf : half_start;
  loaded = true;
  view_read(0, kViewBufferSize);
}

uint32_t ViewWindow::view_span(uint64_t pos, const uint8_t*& bytes) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (holds(pos)) {
      uint32_t at = static_cast<uint32_t>(pos - base_offset);
      bytes = buffer + at;
      return valid() - at;
    }
    bool inside = loaded && pos >= base_offset && pos - base_offset < kViewBufferSize;
    if (inside || (loaded && pos >= base_offset && data_end != kViewNoEnd)) break;
    if (loaded && pos == base_offset + kViewBufferSize) {
      shift_forward();
    } else {
      reload(pos, false);
    }
  }
  at_end = view_at_end::met;
  return 0;
}

bool ViewWindow::view_next_char(uint64_t& pos, uint8_t& c) {
  const uint8_t* bytes = nullptr;
  if (view_span(pos, bytes) == 0) return false;
  c = *bytes;
  ++pos;
  return true;
}

bool ViewWindow::view_prev_char(uint64_t& pos, uint8_t& c) {
  if (pos == 0) return false;
  uint64_t want = pos - 1;
  if (!holds(want)) {
    if (loaded && want < base_offset && base_offset - want <= kViewHalf) {
      shift_backward();
    } else {
      reload(want, true);
    }
    // A file that shrank no longer has the byte: take it as the start.
    if (!holds(want)) return false;
  }
  pos = want;
  c = buffer[want - base_offset];
  return true;
}

uint32_t ViewWindow::view_span_before(uint64_t pos, const uint8_t*& bytes) {
  uint64_t before = pos;
  uint8_t c = 0;
  if (!view_prev_char(before, c)) return 0;
  bytes = buffer;
  return static_cast<uint32_t>(pos - base_offset);
}

bool ViewWindow::skip_past_line_feed(uint64_t& pos) {
  const uint8_t* bytes = nullptr;
  while (uint32_t n = view_span(pos, bytes)) {
    const void* lf = std::memchr(bytes, 0x0A, n);
    if (lf) {
      pos += static_cast<const uint8_t*>(lf) - bytes + 1;
      return true;
    }
    pos += n;
  }
  return false;
}

// Searches the buffered bytes before pos a window at a time, as skip_past_line_feed does
// forward, so that a very long line costs a scan and not a step per byte.
bool ViewWindow::back_to_line_feed(uint64_t& pos) {
  uint8_t c = 0;
  while (pos > 0) {
    uint64_t before = pos;
    if (!view_prev_char(before, c)) return false;  // loads the window around pos - 1
    const uint8_t* first = buffer;
    const uint8_t* at = buffer + (before - base_offset) + 1;
    while (at != first && *(at - 1) != 0x0A) --at;
    if (at != first) {
      pos = base_offset + static_cast<uint64_t>(at - first) - 1;
      return true;
    }
    pos = base_offset;
  }
  return false;
}

void ViewWindow::scroll(bool up) {
  if (batch_move || scrolled_once) return;
  scrolled_once = 1;
  if (up) {
    screen_.scroll_text_up();
  } else {
    screen_.scroll_text_down();
  }
}

}  // namespace qv
