// Headless test machine; see headless_machine.h.
#include "host/headless/headless_machine.h"

#include <algorithm>
#include <cstring>

#include "host/config_file.h"
#include "host/cp437.h"
#include "host/utf8_text.h"

namespace qv {

HeadlessMachine::HeadlessMachine(HostDosConfig dos_config, DisplayKind kind, bool mouse)
    : kind_(kind), dos_(make_host_dos(dos_config)) {
  mouse_.set_installed(mouse);
  // DOS leaves the screen blank grey on black.
  for (int i = 0; i < kVideoBytes; i += 2) {
    // Each cell is two bytes, the character and then its attribute.
    video_[i] = ' ';
    video_[i + 1] = 0x07;
  }
}

HeadlessMachine::~HeadlessMachine() = default;

void HeadlessMachine::keys(std::initializer_list<uint16_t> words) {
  // Keys and mouse events share one queue, so they reach the program in the order the test
  // scripted them.
  for (uint16_t w : words) script_.push_back({Event::key, w, 0, 0});
}

// Scan codes of the US layout for the characters tests type.
static uint8_t scan_for(char ch) {
  static const char* rows[] = {"1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./"};
  static const uint8_t first[] = {0x02, 0x10, 0x1E, 0x2B};
  char lower = (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
  if (lower == ' ') return 0x39;
  if (lower == '\r') return 0x1C;
  for (int r = 0; r < 4; ++r) {
    const char* at = std::strchr(rows[r], lower);
    // Keys of a row have consecutive scan codes: 's' is at index 1 of the row starting at 0x1E, so
    // 0x1F. The test of lower keeps a NUL out, since strchr would find the row's terminator. A
    // character in no row, such as '!', gets 0.
    if (at && lower) return static_cast<uint8_t>(first[r] + (at - rows[r]));
  }
  return 0;
}

void HeadlessMachine::type(const std::string& text) {
  for (char ch : text) {
    // Scan code in the high byte, character in the low one: 'a' gives 0x1E61 and 'A' 0x1E41, the
    // same key with a different character.
    uint16_t w = static_cast<uint16_t>((scan_for(ch) << 8) | static_cast<uint8_t>(ch));
    script_.push_back({Event::key, w, 0, 0});
  }
}

void HeadlessMachine::mouse_move(int col, int row) { script_.push_back({Event::move, 0, col, row}); }

void HeadlessMachine::mouse_button(int button, bool down) {
  script_.push_back({Event::button, 0, button, down ? 1 : 0});
}

void HeadlessMachine::click(int col, int row, int button) {
  mouse_move(col, row);
  mouse_button(button, true);
  mouse_button(button, false);
}

void HeadlessMachine::set_env(const std::string& name, const std::string& value) { env_[name] = value; }

void HeadlessMachine::set_time(const DateTime& t) {
  base_ = t;
  // now() adds the simulated milliseconds to base_, so they restart from zero with the new base.
  clock_ms_ = 0;
}

std::string HeadlessMachine::shown_text(int row, int col, int len) const {
  std::string out;
  for (int c = col; c < col + len && c < kScreenCols; ++c) {
    uint8_t b = char_at(row, c);
    // The byte kCharCellByte marks a cell whose real character is held in cell_chars(); a zero
    // there falls back to the code page 437 character of the byte.
    char32_t extra = b == kCharCellByte ? cell_chars()[row * kScreenCols + c] : 0;
    // The tail of a wide character adds nothing, so the text can hold fewer characters than the
    // len cells it covers.
    if (extra == kWideCellTail) continue;
    uint8_t u[4];
    int n = encode_utf8(extra ? extra : cp437_to_unicode(b), u);
    out.append(reinterpret_cast<char*>(u), static_cast<size_t>(n));
  }
  return out;
}

std::string HeadlessMachine::text(int row, int col, int len) const {
  std::string s;
  for (int i = 0; i < len && col + i < 80; ++i) s.push_back(static_cast<char>(char_at(row, col + i)));
  return s;
}

std::string HeadlessMachine::dump() const {
  std::string s;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      uint8_t ch = char_at(r, c);
      s.push_back(ch >= 0x20 && ch < 0x7F ? static_cast<char>(ch) : '.');
    }
    s.push_back('\n');
  }
  return s;
}

void HeadlessMachine::set_cursor_position(int row, int col) {
  cursor_row = row;
  cursor_col = col;
}

void HeadlessMachine::set_cursor_shape(uint8_t start, uint8_t end) {
  cursor_start = start;
  cursor_end = end;
}

void HeadlessMachine::apply_next_mouse_event() {
  // A key at the front stays where it is, for read_key to take; mouse events behind it have to
  // wait their turn.
  if (script_.empty() || script_.front().kind == Event::key) return;
  Event e = script_.front();
  script_.pop_front();
  if (e.kind == Event::move) {
    mouse_.host_move(e.b, e.c);
  } else {
    mouse_.host_button(e.b, e.c != 0);
  }
}

bool HeadlessMachine::key_waiting() {
  // False while a mouse event is ahead of the next key; wait_input or read_key has to apply that
  // event first.
  return !script_.empty() && script_.front().kind == Event::key;
}

uint16_t HeadlessMachine::read_key() {
  // A program that waits for a key lets pending mouse events happen first.
  while (!script_.empty() && script_.front().kind != Event::key) apply_next_mouse_event();
  if (script_.empty()) throw ScriptEnd();
  uint16_t w = script_.front().a;
  script_.pop_front();
  clock_ms_ += 1;
  // Taking a key counts as progress, so the stall count of wait_input starts over.
  idle_waits_ = 0;
  return w;
}

void HeadlessMachine::wait_input(int max_ms) {
  present();
  dos_->flush_output();  // as the terminal does: written output goes out at a wait
  // Checked only after the screen is presented and output flushed, so what the program wrote
  // before its last wait has gone out when the exception ends the run.
  if (script_.empty()) throw ScriptEnd();
  // A wait returns at once and moves only the simulated clock, by at least 1 ms even when max_ms
  // is zero or negative.
  clock_ms_ += max_ms > 0 ? static_cast<uint64_t>(max_ms) : 1;
  if (!script_.empty() && script_.front().kind != Event::key) {
    apply_next_mouse_event();
    idle_waits_ = 0;
  } else if (++idle_waits_ > kStallWaits) {
    // The program keeps waiting without taking the key that is next (say, for a button
    // release the script never sends): stop rather than spin forever.
    throw ScriptEnd();
  }
}

void HeadlessMachine::speaker(bool on, uint16_t divisor) {
  // Only switching on is recorded, so tones lists the divisors in the order they were sounded,
  // without their lengths.
  if (on) tones.push_back(divisor);
}

DateTime HeadlessMachine::now() {
  DateTime t = base_;
  // Hundredths of a second since midnight, of which a day has 8640000. From 23:59:59.50, 1000 ms
  // more gives 8639950 + 100 = 8640050: one day and 50 left, so 00:00:00.50 on the next weekday.
  uint64_t total = (((static_cast<uint64_t>(t.hour) * 60 + t.minute) * 60 + t.second) * 100 +
                    t.hundredths) + clock_ms_ / 10;
  uint64_t days = total / 8640000;
  total %= 8640000;
  t.hundredths = total % 100;
  t.second = (total / 100) % 60;
  t.minute = (total / 6000) % 60;
  t.hour = static_cast<uint8_t>(total / 360000);
  // Tests run within a day; days only advance the weekday.
  t.day_of_week = static_cast<uint8_t>((t.day_of_week + days) % 7);
  return t;
}

std::string HeadlessMachine::env(const std::string& name) {
  auto it = env_.find(name);
  return it == env_.end() ? std::string() : it->second;
}

int HeadlessMachine::load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got) {
  got = 0;
  if (!config_on_disk) {
    auto it = saved_configs.find(path);
    if (it == saved_configs.end()) return 2;
    // A saved file longer than cap is cut to cap bytes and still answers 0; got tells how many
    // were copied.
    got = std::min(cap, it->second.size());
    std::memcpy(buf, it->second.data(), got);
    return 0;
  }
  return host_load_config(path, buf, cap, got);
}

int HeadlessMachine::save_config(const std::string& path, const uint8_t* data, size_t count) {
  if (!config_on_disk) {
    // Replaces the whole earlier content under this path, and load_config finds it there by the
    // same path string.
    saved_configs[path].assign(data, data + count);
    return 0;
  }
  return host_save_config(path, data, count);
}

}  // namespace qv
