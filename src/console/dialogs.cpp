// Windows, answers and fitted texts every screen may use.
#include "console/dialogs.h"

#include "console/core.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "host/dos.h"

namespace qv {

// Gives the screens their windows, key answers and fitted texts, working on the console state in
// Core. Opening stores the colour and rectangle before open_window and draw_frame, which receive
// only p, and leaves both set for what is drawn next; clearing keeps the earlier ones through a
// Keeper. Yes/no questions are the general letter choice with two letters.
void open_area(Core& p, int top, int left, int bottom, int right, uint8_t attr, bool framed) {
  p.con.cur_attr = attr;
  set_window(p, top, left, bottom, right);
  open_window(p);
  if (framed) draw_frame(p);
}

void clear_area(Core& p, int top, int left, int bottom, int right, uint8_t attr) {
  Keeper kept(p, keep::colour | keep::window);
  p.con.cur_attr = attr;
  set_window(p, top, left, bottom, right);
  clear_window(p);
}

void write_at(Core& p, int row, int col, const std::string& text) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  for (char ch : text) {
    put_char(p, static_cast<uint8_t>(ch));
    ++p.con.cur_col;
  }
  locate(p);
}

uint8_t wait_choice(Core& p, std::string_view letters) {
  for (;;) {
    uint16_t k = wait_input(p, [] { return false; }).word;  // keys only
    if (key::is_esc(k)) return key::esc_chr;
    uint8_t ch = to_upper(key::chr(k));
    // A key without a character gives 0 and is refused before the search.
    if (ch != 0 && letters.find(static_cast<char>(ch)) != std::string_view::npos) return ch;
  }
}

uint8_t wait_yes_no(Core& p) { return wait_choice(p, "YN"); }

// Looking first keeps read_key from being called with no key there.
bool esc_waiting(Core& p) { return key_waiting(p) && key::chr(read_key(p)) == key::esc_chr; }

uint16_t wait_key_or_click(Core& p) {
  uint16_t k = get_key(p);
  // 0 means a button is down; waiting for its release keeps one press from answering twice.
  if (k == 0) mouse_wait_release(p);
  return k;
}

const char* write_error_text(int err) {
  struct ErrorText {
    int err;
    const char* text;
  };
  static constexpr ErrorText kTexts[] = {
      {dos_error::access_denied, "WRITE PROTECT ON / Too many Files"},
  };
  for (const ErrorText& t : kTexts) {
    if (t.err == err) return t.text;
  }
  return "WRITE ERROR!  Disk in drive? ";
}

std::string fit_tail(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  // Dots would leave no room for text here: "ABCDEFGH" gives "...FGH" in 6 cells, but "FGH" in 3.
  if (width <= 3) return text.substr(text.size() - width);
  return "..." + text.substr(text.size() - (width - 3));
}

}  // namespace qv
