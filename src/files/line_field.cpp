// Line entry that scrolls inside its field.
#include "files/line_field.h"

#include "console/core.h"
#include "console/input.h"
#include "console/screen.h"

namespace qv {

namespace {

constexpr uint8_t kCancelled = 0xFF;

bool storable(uint8_t ch) { return ch >= 0x20 || ch == 0x1A || (ch >= 0x1C && ch <= 0x1F); }

bool rubs_out(uint16_t k) {
  uint8_t ch = key::chr(k);
  return ch == 0x08 || (key::scan(k) == key::scan(key::left) && (ch == 0 || ch == 0xE0));
}

// The field from (row, col): the last width - 1 characters, so the cursor always has a
// cell of its own behind them.
void draw(Core& p, int row, int col, int width, const uint8_t* text, int count) {
  int shown = count < width - 1 ? count : width - 1;
  const uint8_t* from = text + (count - shown);
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  for (int i = 0; i < width; ++i) put_char(p, i < shown ? from[i] : ' ');
  p.con.cur_col = col + shown;
  locate(p);
  set_cursor(p);
}

void end_line(uint8_t* buffer, int count, uint8_t count_byte) {
  buffer[2 + count] = 0x0D;
  buffer[3 + count] = 0;
  buffer[1] = count_byte;
}

}  // namespace

void read_line_in_field(Core& p, uint8_t* buffer, int width) {
  const int row = p.con.cur_row, col = p.con.cur_col;
  const int capacity = buffer[0];
  if (width < 2) width = 2;
  int count = 0;
  draw(p, row, col, width, buffer + 2, count);
  for (;;) {
    UserInput in = wait_input(p, [&p] { return p.mouse.mouse_right == 1; });
    if (in.kind == UserInput::mouse) {
      mouse_wait_release(p);  // one click is one Esc
      break;
    }
    uint16_t k = in.word;
    uint8_t ch = key::chr(k);
    if (ch == 0x0D) {
      end_line(buffer, count, static_cast<uint8_t>(count));
      return;
    }
    if (ch == 0x1B) break;
    if (rubs_out(k)) {
      if (count > 0) --count;
    } else if (storable(ch) && count < capacity) {
      buffer[2 + count++] = ch;
    } else {
      continue;
    }
    draw(p, row, col, width, buffer + 2, count);
  }
  end_line(buffer, count, kCancelled);
}

}  // namespace qv
