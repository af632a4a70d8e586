// Video memory to the terminal through curses.
#include "host/terminal/terminal_presenter.h"

#include <curses.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>

#include "host/terminal/attr_map.h"
#include "host/cp437.h"

namespace qv {

namespace {
constexpr uint32_t kNothingShown = 0xFFFFFFFFu;
}

TerminalPresenter::TerminalPresenter(TerminalSession& session, DisplayKind kind)
    : session_(session), kind_(kind) {
  std::fill(std::begin(shown_), std::end(shown_), kNothingShown);
  // A glyph the locale would not show in exactly one cell takes the fallback, so the
  // columns stay in line.
  for (int c = 0; c < 256; ++c) {
    single_width_[c] = session_.utf8() && wcwidth(static_cast<wchar_t>(cp437_to_unicode(c))) == 1;
  }
  resize();
}

void TerminalPresenter::set_blink(bool on) {
  if (on == blink_) return;
  blink_ = on;
  full_ = true;
}

void TerminalPresenter::set_cursor_position(int row, int col) {
  cursor_row_ = row;
  cursor_col_ = col;
  cursor_dirty_ = true;
}

void TerminalPresenter::set_cursor_shape(uint8_t start, uint8_t end) {
  cursor_start_ = start;
  cursor_end_ = end;
  cursor_dirty_ = true;
}

void TerminalPresenter::resize() {
  session_.size(rows_, cols_);
  resize_term(rows_, cols_);
  too_small_ = rows_ < kScreenRows || cols_ < kScreenCols;
  werase(stdscr);
  clearok(curscr, TRUE);
  message_shown_ = false;
  full_ = true;
  cursor_dirty_ = true;
}

void TerminalPresenter::repaint_all() {
  clearok(curscr, TRUE);
  full_ = true;
  cursor_dirty_ = true;
  message_shown_ = false;
}

bool TerminalPresenter::draw(const uint8_t* video, const char32_t* chars, const MouseDriver& mouse) {
  if (too_small_) {
    if (message_shown_) return false;
    show_size_message();
    return true;
  }
  int prow = -1, pcol = -1;
  mouse.pointer_cell(prow, pcol);
  // The two masks of the text pointer, as the cells it makes of all-zero and all-one.
  uint32_t pointer =
      static_cast<uint32_t>(mouse.pointer_over(0)) << 16 | mouse.pointer_over(0xFFFF);
  // Waiting loops draw a hundred times a second; most times nothing changed.
  if (!full_ && !cursor_dirty_ && prow == last_prow_ && pcol == last_pcol_ &&
      pointer == last_pointer_ && std::memcmp(video, last_video_, kVideoBytes) == 0 &&
      std::memcmp(chars, last_chars_, sizeof last_chars_) == 0) {
    return false;
  }
  std::memcpy(last_video_, video, kVideoBytes);
  std::memcpy(last_chars_, chars, sizeof last_chars_);
  last_prow_ = prow;
  last_pcol_ = pcol;
  last_pointer_ = pointer;
  bool changed = full_;
  auto extra_at = [video, chars](int i) -> char32_t {
    return i >= 0 && i < kScreenCells && video[2 * i] == kCharCellByte ? chars[i] : 0;
  };
  for (int r = 0; r < kScreenRows; ++r) {
    bool redraw_next = false;  // a wide character's tail follows its first cell
    for (int c = 0; c < kScreenCols; ++c) {
      int i = r * kScreenCols + c;
      uint16_t w = static_cast<uint16_t>(video[2 * i] | video[2 * i + 1] << 8);
      if (r == prow && c == pcol) w = mouse.pointer_over(w);
      char32_t extra = extra_at(i);
      bool again = redraw_next;
      redraw_next = false;
      if (!full_ && !again && shown_[i] == w && shown_chars_[i] == extra) continue;
      put_cell(r, c, w, extra, c > 0 ? extra_at(i - 1) : 0, c + 1 < kScreenCols ? extra_at(i + 1) : 0);
      shown_[i] = w;
      shown_chars_[i] = extra;
      redraw_next = extra != 0;
      changed = true;
    }
  }
  full_ = false;
  if (!changed && !cursor_dirty_) return false;
  place_cursor();
  wnoutrefresh(stdscr);
  doupdate();
  return true;
}

void TerminalPresenter::place_cursor() {
  cursor_dirty_ = false;
  int mode = (cursor_start_ & 0x20) ? 0 : (cursor_start_ & 0x1F) <= 1 ? 2 : 1;
  if (mode != cursor_mode_) {
    // A terminal without the asked shape keeps its usual one.
    if (curs_set(mode) == ERR && mode == 2) curs_set(1);
    cursor_mode_ = mode;
  }
  // A hidden cursor need not be moved at all: fewer bytes per update.
  leaveok(stdscr, mode == 0 ? TRUE : FALSE);
  if (mode != 0) {
    wmove(stdscr, std::clamp(cursor_row_, 0, kScreenRows - 1),
          std::clamp(cursor_col_, 0, kScreenCols - 1));
  }
}

short TerminalPresenter::pair_for(uint8_t fg, uint8_t bg) {
  short& p = pairs_[(bg & 15) * 16 + (fg & 15)];
  if (p == 0 && next_pair_ < COLOR_PAIRS && init_pair(next_pair_, fg, bg) == OK) p = next_pair_++;
  return p;
}

// A character beyond code page 437 shows as itself where the terminal takes UTF-8 and
// draws it in as many cells as the screen gives it; else as '?' in each.
bool TerminalPresenter::shows_as_itself(char32_t c, int cells) const {
  return session_.utf8() && c != kWideCellTail && wcwidth(static_cast<wchar_t>(c)) == cells;
}

void TerminalPresenter::put_cell(int row, int col, uint16_t word, char32_t extra, char32_t before,
                                 char32_t after) {
  uint8_t ch = word & 0xFF;
  CellLook look = look_for(static_cast<uint8_t>(word >> 8), kind_, blink_);
  attr_t a = A_NORMAL;
  if (look.bold) a |= A_BOLD;
  if (look.underline) a |= A_UNDERLINE;
  if (look.reverse) a |= A_REVERSE;
  if (look.blink) a |= A_BLINK;
  if (look.hidden) ch = ' ';
  short pair = session_.colours() > 0 && kind_ != DisplayKind::mda ? pair_for(look.fg, look.bg) : 0;
  wchar_t wc[2] = {0, 0};
  if (extra == kWideCellTail && before && shows_as_itself(before, 2) && !look.hidden) {
    return;  // the first cell drew the whole character
  }
  if (extra != 0 && !look.hidden) {
    int cells = after == kWideCellTail ? 2 : 1;
    wc[0] = extra != kWideCellTail && shows_as_itself(extra, cells) ? static_cast<wchar_t>(extra) : L'?';
  } else if (single_width_[ch]) {
    wc[0] = static_cast<wchar_t>(cp437_to_unicode(ch));
  } else {
    char letter = cp437_line_letter(ch);
    if (letter && (acs_map[static_cast<unsigned char>(letter)] & A_ALTCHARSET)) {
      wc[0] = static_cast<wchar_t>(letter);
      a |= A_ALTCHARSET;
    } else {
      wc[0] = static_cast<wchar_t>(cp437_to_ascii(ch));
    }
  }
  cchar_t cc;
  setcchar(&cc, wc, a, pair, nullptr);
  // The bottom right cell cannot move the cursor on; curses still keeps the cell.
  mvwadd_wch(stdscr, row, col, &cc);
}

void TerminalPresenter::show_size_message() {
  message_shown_ = true;
  werase(stdscr);
  std::string text = "Quorvanix needs a terminal of at least 80 by 25; this one is " +
                     std::to_string(cols_) + "x" + std::to_string(rows_);
  // Break at blanks so the message fits the narrow terminal.
  int row = 0;
  size_t at = 0;
  while (at < text.size() && row < rows_) {
    size_t len = std::min(text.size() - at, static_cast<size_t>(std::max(cols_, 1)));
    if (at + len < text.size()) {
      size_t blank = text.rfind(' ', at + len);
      if (blank != std::string::npos && blank > at) len = blank - at;
    }
    mvwaddnstr(stdscr, row++, 0, text.c_str() + at, static_cast<int>(len));
    at += len;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  if (cursor_mode_ != 0) {
    curs_set(0);
    cursor_mode_ = 0;
  }
  leaveok(stdscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  full_ = true;  // the screen comes back whole after the resize
}

}  // namespace qv
