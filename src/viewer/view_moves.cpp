// The viewer's line moves over the file window: line and page down and up, start and end.
#include <cstdint>

#include "host/dos.h"
#include "viewer/view_window.h"

namespace qv {

void ViewWindow::view_line_down() {
  hit_top = 0;
  if (at_end != view_at_end::no) return;
  uint64_t pos = top;
  if (!skip_past_line_feed(pos)) {
    // The top line is the last one: it stays on top.
    at_end = view_at_end::met;
    return;
  }
  scroll(true);
  top = pos;
}

void ViewWindow::view_line_up() {
  at_end = view_at_end::no;
  uint64_t pos = top;
  uint8_t c = 0;
  if (!view_prev_char(pos, c)) {
    hit_top = 1;
    return;
  }
  if (!back_to_line_feed(pos)) {
    view_home();
    hit_top = 1;
    return;
  }
  scroll(false);
  top = pos + 1;
}

void ViewWindow::view_page_down() {
  batch_move = 1;
  for (uint16_t i = 0; i < page_lines && at_end != view_at_end::met; ++i) view_line_down();
  batch_move = 0;
  screen_.clear_text_area();
}

void ViewWindow::view_page_up() {
  batch_move = 1;
  hit_top = 0;
  uint16_t moved = 0;
  for (; moved < page_lines; ++moved) {
    view_line_up();
    if (hit_top) break;
  }
  if (moved == page_lines) screen_.clear_text_area();
  batch_move = 0;
}

void ViewWindow::view_home() {
  at_end = view_at_end::no;
  hit_top = 0;
  if (!loaded || base_offset != 0) {
    base_offset = 0;
    loaded = true;
    view_read(0, kViewBufferSize);
  }
  top = 0;
  screen_.clear_text_area();
}

// Where paging down would stop: the start of the last line, or the end of the file when
// it ends in a line feed. Found from the file's size, reading only its last lines.
bool ViewWindow::end_position(uint64_t& end) {
  uint64_t size = 0;
  if (dos_.seek(handle, seek_from::end, 0, size) != dos_error::ok) return false;
  if (size == 0) {
    end = 0;
    return true;
  }
  uint64_t pos = size;
  uint8_t c = 0;
  if (!view_prev_char(pos, c)) return false;  // the size promised bytes it does not hold
  if (c == 0x0A) {
    end = size;
    return true;
  }
  end = back_to_line_feed(pos) ? pos + 1 : 0;
  return true;
}

// Paging down until the end is met: for data whose size cannot be known in advance.
void ViewWindow::end_by_pages() {
  uint64_t before = 0;
  do {
    screen_.show_reading_box();
    before = top;
    at_end = view_at_end::no;
    view_page_down();
  } while (at_end == view_at_end::no && top != before);
}

void ViewWindow::view_end() {
  uint64_t end = 0;
  if (end_position(end)) {
    screen_.show_reading_box();
    top = end;
    at_end = view_at_end::met;
  } else {
    end_by_pages();
  }
  // Back a page and down one line: the last line starts fill the screen.
  view_page_up();
  view_line_down();
  at_end = view_at_end::positioned;
}

}  // namespace qv
