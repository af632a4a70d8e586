// Drawing a page of the file: every byte rule, only into rows 0-23 and columns 0-79.
#include <cstring>

#include "console/screen.h"
#include "host/cp437.h"
#include "host/utf8_text.h"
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
  char32_t* chars;  // the machine's characters beyond code page 437, a cell each
  uint8_t attr;
  int row = 0, col = 0;

  void put(uint8_t ch) { put(ch, attr); }
  void put(uint8_t ch, uint8_t in) { put(ch, 0, in); }
  // A character code page 437 lacks (or a wide one's second cell).
  void put_char(char32_t c, uint8_t in) { put(kCharCellByte, c, in); }
  void put(uint8_t ch, char32_t extra, uint8_t in) {
    if (col >= 0 && col < kCols) {
      uint8_t* cell = video + cell_offset(row, col);
      cell[0] = ch;
      cell[1] = in;
      chars[cell_index(row, col)] = extra;
    }
    ++col;
  }
  // The cell before the pen on its row, or nullptr.
  uint8_t* previous() { return col > 0 && col <= kCols ? video + cell_offset(row, col - 1) : nullptr; }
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

// A combining mark joins the character before it on the screen where Unicode composes
// the two into one; otherwise it is not shown (it takes no cell).
void compose_onto_previous(Pen& pen, char32_t mark) {
  uint8_t* cell = pen.previous();
  if (!cell) return;
  char32_t& extra = pen.chars[cell_index(pen.row, pen.col - 1)];
  bool beyond = cell[0] == kCharCellByte && extra != 0;
  if (beyond && extra == kWideCellTail) return;
  char32_t base = beyond ? extra : cell[0] < 0x80 ? cell[0] : cp437_to_unicode(cell[0]);
  char32_t u = compose_pair(base, mark);
  if (!u || char_columns(u) != 1) return;
  int b = unicode_to_cp437_high(u);
  cell[0] = b >= 0 ? static_cast<uint8_t>(b) : kCharCellByte;
  extra = b >= 0 ? 0 : u;
}

// A character of a UTF-8 file from U+0080 up.
void draw_char(Viewing& v, Pen& pen, char32_t c, uint8_t attr) {
  PrintCore& p = v.p;
  int b = unicode_to_cp437_high(c);
  if (b >= 0) return pen.put(v.state.box_view ? box_translate(p, static_cast<uint8_t>(b)) : static_cast<uint8_t>(b), attr);
  if (!char_printable(c)) c = kReplacement;
  int w = char_columns(c);
  if (w == 0) return compose_onto_previous(pen, c);
  if (w == 2 && pen.col == kCols - 1) return pen.put(' ', attr);  // cut by the screen's edge
  pen.put_char(c, attr);
  if (w == 2) pen.put_char(kWideCellTail, attr);
}

// One byte by the viewer's rules (or an ASCII character of a UTF-8 file); true when the
// page is full.
bool draw_byte(Viewing& v, Pen& pen, uint8_t c, uint64_t& pos) {
  PrintCore& p = v.p;
  ViewWindow& w = v.w;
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
  return false;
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
  Pen pen{p.machine.video(), p.machine.cell_chars(), p.settings.normal_attr};
  v.screen_line_feeds = 0;
  uint64_t pos = w.top;
  uint8_t byte = 0;
  Utf8Decoder dec;
  char32_t units[4];
  bool file_start = w.top == 0;
  for (;;) {
    int n = 0;
    if (w.view_next_char(pos, byte)) {
      if (!v.utf8 || (byte < 0x80 && !dec.pending())) {
        units[0] = byte;
        n = 1;
      } else {
        n = dec.feed(byte, units);
      }
    } else {
      n = v.utf8 ? dec.finish(units) : 0;
      if (n == 0) break;
    }
    for (int k = 0; k < n; ++k) {
      char32_t u = units[k];
      if (file_start) {
        file_start = false;
        if (v.utf8 && u == kBomChar) continue;  // the byte-order mark is no character
      }
      if (u >= 0x80 && v.utf8) {
        draw_char(v, pen, u == kBomChar ? kReplacement : u, attr_of(v, pos - 1));
        if (pen.col >= kCols) skip_hidden_tail(w, pos);
        continue;
      }
      if (draw_byte(v, pen, static_cast<uint8_t>(u), pos)) return true;
    }
  }
  v.page_end = pos;
  return false;
}

}  // namespace qv
