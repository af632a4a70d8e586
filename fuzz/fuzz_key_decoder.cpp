// Fuzz target: the decoder of the terminal's input bytes (CSI and SS3 keys, X10 and SGR
// mouse reports, UTF-8, Alt and Meta). Two kinds of input:
// - raw bytes, fed in pieces with pauses between some: nothing crashes, every key has a
//   word, every mouse report lands on the screen's cells, nothing stays pending once a
//   pause of the Alt window has passed, and pieces fed within the window decode as the
//   whole would;
// - a stream of tokens whose meaning is known (keys, modified keys, mouse reports, UTF-8
//   letters of code page 437), written out as a terminal sends them and cut anywhere:
//   the decoder gives back exactly the events that were written.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/cp437.h"
#include "host/mouse_driver.h"
#include "host/terminal/key_table.h"

namespace {

using namespace qv;
using fuzz::check;

constexpr int kWindow = KeyDecoder::kAltWindowMs;

std::vector<InputEvent> drain(KeyDecoder& d) {
  std::vector<InputEvent> v;
  InputEvent e;
  while (d.next(e)) v.push_back(e);
  return v;
}

bool same(const InputEvent& a, const InputEvent& b) {
  return a.kind == b.kind && a.word == b.word && a.col == b.col && a.row == b.row &&
         a.button == b.button && a.down == b.down;
}

bool same(const std::vector<InputEvent>& a, const std::vector<InputEvent>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!same(a[i], b[i])) return false;
  return true;
}

// Every event as the terminal machine takes it: a key has a word; a mouse report moves
// the driver, whose pointer must stay on the 80 by 25 cells.
void check_events(const std::vector<InputEvent>& events) {
  MouseDriver mouse;
  uint16_t buttons = 0;
  mouse.reset(buttons);
  for (const InputEvent& e : events) {
    if (e.kind == InputEvent::key) {
      check(e.word != 0, "a key event has a key word");
      continue;
    }
    check(e.col >= 0 && e.row >= 0, "a mouse report has no negative cell");
    check(e.button >= -1 && e.button <= 2, "a mouse button is left, right or middle");
    mouse.host_move(e.col, e.row);
    if (e.button >= 0) mouse.host_button(e.button, e.down);
    uint16_t x = 0, y = 0, b = 0;
    mouse.position(x, y, b);
    check(x <= 79 * 8 && y <= 24 * 8 && x % 8 == 0 && y % 8 == 0, "the pointer is on a cell");
  }
}

// A small generator of piece lengths and pauses from one seed byte.
struct Steps {
  uint32_t s;
  uint32_t next() {
    s = s * 1103515245u + 12345u;
    return s >> 16;
  }
};

void raw_bytes(bool utf8, uint8_t seed, const uint8_t* data, size_t size) {
  // Fed in pieces, some pauses longer than the Alt window.
  KeyDecoder d(utf8);
  Steps steps{seed};
  uint64_t now = 1000;
  std::vector<InputEvent> events;
  for (size_t at = 0; at < size;) {
    size_t n = 1 + steps.next() % 8;
    if (n > size - at) n = size - at;
    d.feed(data + at, n, now);
    at += n;
    int wait = d.pending_ms(now);
    check(wait >= -1 && wait <= kWindow, "the pending wait lies within the Alt window");
    now += steps.next() % (2 * kWindow);
    d.tick(now);
    for (const InputEvent& e : drain(d)) events.push_back(e);
  }
  now += kWindow;
  d.tick(now);
  for (const InputEvent& e : drain(d)) events.push_back(e);
  check(d.pending_ms(now) == -1, "nothing is pending after a pause of the Alt window");
  check_events(events);

  // Within the window (and within the decoder's bound on an unfinished sequence), pieces
  // decode as the whole does.
  if (size > 64) return;
  KeyDecoder whole(utf8), cut(utf8);
  whole.feed(data, size, 5);
  for (size_t at = 0; at < size;) {
    size_t n = 1 + steps.next() % 4;
    if (n > size - at) n = size - at;
    cut.feed(data + at, n, 5);
    at += n;
  }
  whole.tick(5 + kWindow);
  cut.tick(5 + kWindow);
  check(same(drain(whole), drain(cut)), "pieces decode as the whole");
}

// ---- tokens with known meaning ----------------------------------------------------

struct Token {
  std::string bytes;
  std::vector<InputEvent> events;
};

InputEvent key_event(uint16_t w) {
  InputEvent e;
  e.word = w;
  return e;
}

InputEvent mouse_event(int col, int row, int button, bool down) {
  InputEvent e;
  e.kind = InputEvent::mouse;
  e.col = col, e.row = row, e.button = button, e.down = down;
  return e;
}

std::string utf8_of(char32_t u) {
  std::string s;
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | u >> 6);
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | u >> 12);
    s += static_cast<char>(0x80 | (u >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

// The keys written by final letter, with their plain, Shift, Ctrl and Alt words.
struct Special {
  char final;
  uint16_t plain, shift, ctrl, alt;
};
constexpr Special kArrows[] = {
    {'A', 0x4800, 0x4800, 0x8D00, 0x9800}, {'B', 0x5000, 0x5000, 0x9100, 0xA000},
    {'C', 0x4D00, 0x4D00, 0x7400, 0x9D00}, {'D', 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {'H', 0x4700, 0x4700, 0x7700, 0x9700}, {'F', 0x4F00, 0x4F00, 0x7500, 0x9F00}};
struct Numbered {
  int n;
  uint16_t plain, ctrl;
};
constexpr Numbered kTilde[] = {{2, 0x5200, 0x9200},  {3, 0x5300, 0x9300},  {5, 0x4900, 0x8400},
                               {6, 0x5100, 0x7600},  {15, 0x3F00, 0x6200}, {17, 0x4000, 0x6300},
                               {21, 0x4400, 0x6700}, {24, 0x8600, 0x8A00}};

Token token(const uint8_t*& p, const uint8_t* end, bool utf8) {
  auto take = [&]() -> uint8_t { return p < end ? *p++ : 0; };
  uint8_t kind = take() % 9;
  Token t;
  switch (kind) {
    case 0: {  // a printable ASCII byte
      uint8_t c = static_cast<uint8_t>(0x20 + take() % 95);
      t.bytes = std::string(1, static_cast<char>(c));
      t.events = {key_event(key_for_byte(c))};
      break;
    }
    case 1: {  // an arrow, Home or End, plain or with a modifier
      const Special& k = kArrows[take() % 6];
      uint8_t mod = take() % 4;
      if (mod == 0) {
        t.bytes = std::string("\x1b[") + k.final;
        t.events = {key_event(k.plain)};
      } else {
        static constexpr int kParam[] = {0, 2, 5, 3};  // Shift, Ctrl, Alt
        t.bytes = "\x1b[1;" + std::to_string(kParam[mod]) + k.final;
        t.events = {key_event(mod == 1 ? k.shift : mod == 2 ? k.ctrl : k.alt)};
      }
      break;
    }
    case 2: {  // the same keys in SS3 form
      const Special& k = kArrows[take() % 6];
      t.bytes = std::string("\x1bO") + k.final;
      t.events = {key_event(k.plain)};
      break;
    }
    case 3: {  // ESC [ n ~, plain or with Ctrl
      const Numbered& k = kTilde[take() % 8];
      bool ctrl = take() & 1;
      t.bytes = "\x1b[" + std::to_string(k.n) + (ctrl ? ";5~" : "~");
      t.events = {key_event(ctrl ? k.ctrl : k.plain)};
      break;
    }
    case 4: {  // an SGR mouse report: press, release or move, anywhere on the screen
      int col = take() % 80, row = take() % 25;
      uint8_t what = take() % 5;
      static constexpr int kCode[] = {0, 2, 1, 32, 35};
      static constexpr int kButton[] = {0, 1, 2, -1, -1};
      bool release = what < 3 && (take() & 1);
      t.bytes = "\x1b[<" + std::to_string(kCode[what]) + ";" + std::to_string(col + 1) + ";" +
                std::to_string(row + 1) + (release ? "m" : "M");
      t.events = {mouse_event(col, row, kButton[what], what < 3 && !release)};
      break;
    }
    case 5: {  // an X10 press of the left button, then its release report
      int col = take() % 80, row = take() % 25;
      t.bytes = std::string("\x1b[M") + static_cast<char>(32) + static_cast<char>(33 + col) +
                static_cast<char>(33 + row);
      t.bytes += std::string("\x1b[M") + static_cast<char>(35) + static_cast<char>(33 + col) +
                 static_cast<char>(33 + row);
      t.events = {mouse_event(col, row, 0, true), mouse_event(col, row, 0, false)};
      break;
    }
    case 6: {  // Alt with a letter: ESC and the letter at once
      uint8_t c = static_cast<uint8_t>('a' + take() % 26);
      t.bytes = std::string("\x1b") + static_cast<char>(c);
      t.events = {key_event(alt_key(key_for_byte(c)))};
      break;
    }
    case 7: {  // a letter of code page 437 above 7Fh, in UTF-8 (in a UTF-8 terminal)
      uint8_t c = static_cast<uint8_t>(0x80 + take() % 0x80);
      if (!utf8) return token(p, end, utf8);
      t.bytes = utf8_of(cp437_to_unicode(c));
      t.events = {key_event(c)};
      break;
    }
    default: {  // Enter, Tab, Backspace
      static constexpr char kBytes[] = {'\r', '\t', 0x7F};
      static constexpr uint16_t kWords[] = {0x1C0D, 0x0F09, 0x0E08};
      uint8_t i = take() % 3;
      t.bytes = std::string(1, kBytes[i]);
      t.events = {key_event(kWords[i])};
      break;
    }
  }
  return t;
}

void known_tokens(bool utf8, uint8_t seed, const uint8_t* data, size_t size) {
  std::string bytes;
  std::vector<InputEvent> want;
  const uint8_t* p = data;
  const uint8_t* end = data + size;
  while (p < end) {
    Token t = token(p, end, utf8);
    bytes += t.bytes;
    want.insert(want.end(), t.events.begin(), t.events.end());
  }
  // Cut anywhere; the pieces of one sequence come at once (a terminal writes a sequence
  // whole), and between whole events any pause may pass.
  KeyDecoder d(utf8);
  Steps steps{seed};
  uint64_t now = 50;
  std::vector<InputEvent> got;
  for (size_t at = 0; at < bytes.size();) {
    size_t n = 1 + steps.next() % 12;
    if (n > bytes.size() - at) n = bytes.size() - at;
    d.feed(reinterpret_cast<const uint8_t*>(bytes.data() + at), n, now);
    at += n;
    if (d.pending_ms(now) == -1) now += steps.next() % (3 * kWindow);
    d.tick(now);
    for (const InputEvent& e : drain(d)) got.push_back(e);
  }
  d.tick(now + kWindow);
  for (const InputEvent& e : drain(d)) got.push_back(e);
  if (!same(got, want)) {
    std::fprintf(stderr, "wrote %zu events, decoded %zu\n", want.size(), got.size());
    check(false, "the decoder gives back the events written");
  }
  check_events(got);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  bool utf8 = data[0] & 1;
  if (data[0] & 2)
    known_tokens(utf8, data[1], data + 2, size - 2);
  else
    raw_bytes(utf8, data[1], data + 2, size - 2);
  return 0;
}
