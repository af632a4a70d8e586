// The one line-entry routine and the decimal reader behind every number prompt.
// A line buffer is: capacity, count (FFh when cancelled), the characters, 0Dh, 00h.
#include "console/core.h"
#include "console/input.h"
#include "console/screen.h"
#include "console/window.h"

namespace qv {

namespace {

constexpr uint8_t kCancelled = 0xFF;

bool storable(uint8_t ch) { return ch >= 0x20 || ch == 0x1A || (ch >= 0x1C && ch <= 0x1F); }

bool is_left_arrow(uint16_t k) {
  uint8_t ch = key::chr(k);
  return key::scan(k) == key::scan(key::left) && (ch == 0 || ch == 0xE0);
}

void echo(Core& p, uint8_t ch) {
  ConsoleState& c = p.con;
  put_char(p, ch);
  if (++c.cur_col > 79) {
    c.cur_col = 0;
    ++c.cur_row;
  }
  set_cursor(p);
  locate(p);
}

void rub_out(Core& p) {
  ConsoleState& c = p.con;
  if (c.cur_col > 0) {
    --c.cur_col;
  } else if (c.cur_row > 0) {
    c.cur_col = 79;
    --c.cur_row;
  }
  set_cursor(p);
  locate(p);
  put_char(p, ' ');
  locate(p);
}

void end_line(uint8_t* buffer, int count, uint8_t count_byte) {
  buffer[2 + count] = kNewLine;
  buffer[3 + count] = 0;
  buffer[1] = count_byte;
}

}  // namespace

void edit_line(Core& p, uint8_t* buffer,
               const std::function<void(int count, uint8_t added)>& shown) {
  int capacity = buffer[0];
  int count = 0;
  for (;;) {
    UserInput in = wait_input(p, [&p] { return p.mouse.mouse_right == 1; });
    if (in.kind == UserInput::mouse) {
      // One click is one Esc: wait for the release, or the next question (or the
      // screen under this one) would take the same click as its own cancel.
      mouse_wait_release(p);
      break;
    }
    uint16_t k = in.word;
    uint8_t ch = key::chr(k);
    if (ch == 0x0D) {
      end_line(buffer, count, static_cast<uint8_t>(count));
      return;
    }
    if (ch == 0x1B) break;
    if (ch == 0x08 || is_left_arrow(k)) {
      if (count > 0) shown(--count, 0);
    } else if (storable(ch) && count < capacity) {
      buffer[2 + count++] = ch;
      shown(count, ch);
    }
  }
  end_line(buffer, count, kCancelled);
}

void read_line(Core& p, uint8_t* buffer) {
  edit_line(p, buffer, [&p](int, uint8_t added) {
    if (added != 0) {
      echo(p, added);
    } else {
      rub_out(p);
    }
  });
}

bool read_number(Core& p, uint16_t& value) { return read_number(p, p.con.number_line, value); }

bool read_number(Core& p, const uint8_t* line, uint16_t& value) {
  int count = line[1];
  bool ok = count <= 5;
  uint32_t v = 0;
  for (int i = 0; ok && i < count; ++i) {
    uint8_t ch = line[2 + i];
    if (ch < '0' || ch > '9') {
      ok = false;
      break;
    }
    // Any value past 16 bits is refused, not wrapped into a wrong one.
    v = v * 10 + (ch - '0');
    if (v > 0xFFFF) ok = false;
  }
  if (!ok) {
    beep(p, chime::low);
    return false;
  }
  value = static_cast<uint16_t>(v);
  return true;
}

bool line_cancelled_or_empty(const uint8_t* buffer) {
  return buffer[1] == kCancelled || buffer[2] == kNewLine;
}

}  // namespace qv
