// Drawing a page of the file: every byte rule, only into rows 0-23 and columns 0-79.
#include <cstring>

#include "console/screen.h"
#include "print/box_table.h"
#include "print/print_core.h"
#include "viewer/view_screen.h"
#include "viewer/viewer_state.h"

namespace qv {

namespace {

constexpr int kTextRows = 24;
constexpr int kCols = 80;

struct Pen {
  uint8_t* video;
  uint8_t attr;
  int row = 0, col = 0;

  void put(uint8_t ch) { put(ch, attr); }
  void put(uint8_t ch, uint8_t in) {
    if (col >= 0 && col < kCols) {
      uint8_t* cell = video + cell_offset(row, col);
      cell[0] = ch;
      cell[1] = in;
    }
    ++col;
  }
};

// Past column 79 nothing shows until the line feed, unless a backspace brings the column
// back: jump over such a tail in one step when it holds no backspace.
void skip_hidden_tail(ViewWindow& w, uint64_t& pos) {
  const uint8_t* bytes = nullptr;
  while (uint32_t n = w.view_span(pos, bytes)) {
    const void* lf = std::memchr(bytes, 0x0A, n);
    uint32_t len = lf ? static_cast<uint32_t>(static_cast<const uint8_t*>(lf) - bytes) : n;
    if (std::memchr(bytes, 0x08, len)) return;
    pos += len;
    if (lf) return;
  }
}

// The text's colour, the search's match highlighted.
uint8_t attr_of(const Viewing& v, uint64_t at) {
  bool in_mark = v.marked && at >= v.mark_from && at < v.mark_to;
  return in_mark ? v.p.settings.highlite_attr : v.p.settings.normal_attr;
}

}  // namespace

bool view_draw(Viewing& v) {
  PrintCore& p = v.p;
  ViewWindow& w = v.w;
  w.scrolled_once = 0;
  if (w.shifted) {
    v.area.clear_text_area();
    w.shifted = 0;
  }
  Pen pen{p.machine.video(), p.settings.normal_attr};
  v.screen_line_feeds = 0;
  uint64_t pos = w.top;
  uint8_t c = 0;
  while (w.view_next_char(pos, c)) {
    switch (c) {
      case 0x0D:
      case 0x1A:
        break;
      case 0x0A:
        if (v.state.eol_marks) {
          pen.put(0x11);
        }
        ++v.screen_line_feeds;
        ++v.first_page_line_feeds;
        ++pen.row;
        pen.col = 0;
        if (pen.row == kTextRows) {
          v.page_end = pos;
          return true;
        }
        break;
      case 0x09:
        for (int n = 8 - pen.col % 8; n > 0; --n) pen.put(' ');
        break;
      case 0x08:
        if (pen.col > 0) --pen.col;
        break;
      default:
        if (c < 0x20 && p.settings.filter_on) break;
        pen.put(v.state.box_view ? box_translate(p, c) : c, attr_of(v, pos - 1));
        if (pen.col >= kCols) skip_hidden_tail(w, pos);
    }
  }
  v.page_end = pos;
  return false;
}

}  // namespace qv
