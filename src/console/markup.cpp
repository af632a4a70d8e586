// Drawing screen texts with their markup: 0Dh new line, 01h highlight the next byte.
#include "console/core.h"
#include "console/screen.h"

namespace qv {

const uint8_t* put_string(Core& p, const uint8_t* text) {
  ConsoleState& c = p.con;
  for (;;) {
    uint8_t b = *text++;
    if (b == 0) return text;
    if (b == kNewLine) {
      c.cur_col = c.win_left;
      ++c.cur_row;
      locate(p);
      continue;
    }
    if (b == kHighlight) {
      // The marked byte is drawn as it is, whatever it is; only a terminator right
      // behind the mark still ends the text, so a text never reads past its end.
      b = *text;
      if (b == 0) return text + 1;
      ++text;
      uint8_t saved = c.cur_attr;
      c.cur_attr = p.settings.highlite_attr;
      put_char(p, b);
      c.cur_attr = saved;
    } else if (b == ' ' && c.transparent_spaces) {
      c.video_offset = static_cast<uint16_t>(c.video_offset + 2);
    } else {
      put_char(p, b);
    }
    ++c.cur_col;
    set_cursor(p);
  }
}

const uint8_t* put_string(Core& p, const char* text) {
  return put_string(p, reinterpret_cast<const uint8_t*>(text));
}

void put_string_at(Core& p, int row, int col, const char* text) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  put_string(p, text);
}

}  // namespace qv
