// Terminal input to BIOS key words: the key table and the escape-sequence decoder.
#include "host/terminal/key_table.h"

#include <cstring>

#include "host/cp437.h"

namespace qv {

namespace {

constexpr uint8_t kEsc = 0x1B;

// ---- plain bytes ----------------------------------------------------------------

struct ScanRow {
  // Both strings list the same keys in the same order, so a column stands for one key whichever
  // string matches; first is the scan code of column 0.
  const char* plain;
  const char* shifted;
  uint8_t first;
};
constexpr ScanRow kRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
};

uint8_t scan_of(char ch) {
  for (const ScanRow& r : kRows) {
    // For 'e', column 2 of the row that starts at 10h, this gives 12h. strchr also matches the
    // terminating NUL, so ch must not be 0; key_for_byte answers byte 0 before it gets here.
    if (const char* at = std::strchr(r.plain, ch))
      return static_cast<uint8_t>(r.first + (at - r.plain));
    if (const char* at = std::strchr(r.shifted, ch)) {
      return static_cast<uint8_t>(r.first + (at - r.shifted));
    }
  }
  return 0;
}

// ---- special keys -----------------------------------------------------------------

struct KeyWords {
  // Each word has the scan code in the high byte and 0 in the low one, as there is no character.
  // with_modifier picks the column.
  uint16_t plain, shift, ctrl, alt;
};
// Shift repeats the plain word for these keys, so a reader of the word alone cannot tell Shift-Up
// from Up.
constexpr KeyWords kUp{0x4800, 0x4800, 0x8D00, 0x9800}, kDown{0x5000, 0x5000, 0x9100, 0xA000},
    kLeft{0x4B00, 0x4B00, 0x7300, 0x9B00}, kRight{0x4D00, 0x4D00, 0x7400, 0x9D00},
    kHome{0x4700, 0x4700, 0x7700, 0x9700}, kEnd{0x4F00, 0x4F00, 0x7500, 0x9F00},
    kPgUp{0x4900, 0x4900, 0x8400, 0x9900}, kPgDn{0x5100, 0x5100, 0x7600, 0xA100},
    kIns{0x5200, 0x5200, 0x9200, 0xA200}, kDel{0x5300, 0x5300, 0x9300, 0xA300},
    kBackTab{0x0F00, 0x0F00, 0x0F00, 0x0F00};
constexpr KeyWords kF[12] = {
    {0x3B00, 0x5400, 0x5E00, 0x6800}, {0x3C00, 0x5500, 0x5F00, 0x6900},
    {0x3D00, 0x5600, 0x6000, 0x6A00}, {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00}, {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00}, {0x4200, 0x5B00, 0x6500, 0x6F00},
    {0x4300, 0x5C00, 0x6600, 0x7000}, {0x4400, 0x5D00, 0x6700, 0x7100},
    {0x8500, 0x8700, 0x8900, 0x8B00}, {0x8600, 0x8800, 0x8A00, 0x8C00},
};

// CSI or SS3 sequences that end in a letter: ESC [ A, ESC O A, ESC [ 1 ; 5 A.
const KeyWords* by_final(char f) {
  switch (f) {
    case 'A':
      return &kUp;
    case 'B':
      return &kDown;
    case 'C':
      return &kRight;
    case 'D':
      return &kLeft;
    case 'H':
      return &kHome;
    case 'F':
      return &kEnd;
    case 'P':
      return &kF[0];
    case 'Q':
      return &kF[1];
    case 'R':
      return &kF[2];
    case 'S':
      return &kF[3];
    case 'Z':
      return &kBackTab;
    default:
      return nullptr;
  }
}

// ESC [ n ~ (and the ^ and @ endings some terminals use for Ctrl).
const KeyWords* by_number(int n) {
  switch (n) {
    case 1:
    case 7:
      return &kHome;
    case 2:
      return &kIns;
    case 3:
      return &kDel;
    case 4:
    case 8:
      return &kEnd;
    case 5:
      return &kPgUp;
    case 6:
      return &kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      // The numbers skip 16 and 22, so the offset grows by one after each gap: 15 gives kF[4]
      // (F5), 17 gives kF[5] (F6), 23 gives kF[10] (F11).
      return &kF[n - 11];
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return &kF[n - 12];
    case 23:
    case 24:
      return &kF[n - 13];
    default:
      return nullptr;
  }
}

// The xterm modifier parameter is 1 + (1 shift, 2 alt, 4 ctrl, 8 meta).
uint16_t with_modifier(const KeyWords& k, int mod) {
  // A missing parameter arrives as 0 or 1 and means no modifier. With several held, Ctrl wins over
  // Alt and Alt over Shift: 6 gives bits 5, Shift and Ctrl, and so the Ctrl word. The mask 10
  // takes Alt and Meta alike.
  int bits = mod > 1 ? mod - 1 : 0;
  if (bits & 4) return k.ctrl;
  if (bits & 10) return k.alt;
  if (bits & 1) return k.shift;
  return k.plain;
}

// Numbers separated by ';'; empty fields count as 0.
std::vector<int> numbers(const std::string& s) {
  // Starting with one 0 means the result is never empty, so callers may read n[0] unchecked.
  std::vector<int> v{0};
  for (char ch : s) {
    if (ch == ';') {
      v.push_back(0);
    } else if (ch >= '0' && ch <= '9' && v.back() < 100000) {
      // Digits are dropped once the value reaches 100000, which keeps an endless run of them from
      // overflowing the int.
      v.back() = v.back() * 10 + (ch - '0');
    }
  }
  return v;
}

}  // namespace

uint16_t key_for_byte(uint8_t b) {
  switch (b) {
    case 0x00:
      return 0x0300;  // Ctrl-@
    case 0x08:
    case 0x7F:
      return 0x0E08;
    case 0x09:
      return 0x0F09;
    case 0x0A:
    case 0x0D:
      return 0x1C0D;  // a line feed from the terminal is Enter too
    case kEsc:
      return 0x011B;
    case 0x1C:
      return 0x2B1C;
    case 0x1D:
      return 0x1B1D;
    case 0x1E:
      return 0x071E;
    case 0x1F:
      return 0x0C1F;
    case 0x20:
      return 0x3920;
    default:
      break;
  }
  if (b >= 0x80) return 0;
  // Control bytes 01h to 1Ah map back to their letter for the scan code: 03h becomes 'c', scan
  // 2Eh, so the word is 2E03h.
  if (b < 0x20) return static_cast<uint16_t>(scan_of(static_cast<char>('a' + b - 1)) << 8 | b);
  return static_cast<uint16_t>(scan_of(static_cast<char>(b)) << 8 | b);
}

uint16_t alt_key(uint16_t word) {
  // These keys do not follow the rule below of keeping the scan code and clearing the character.
  switch (word) {
    case 0x011B:
      return 0x0100;
    case 0x1C0D:
      return 0x1C00;
    case 0x0E08:
      return 0x0E00;
    case 0x0F09:
      return 0xA500;
    case 0x3920:
      return 0x3920;
    default:
      break;
  }
  uint8_t scan = word >> 8, ch = word & 0xFF;
  // A word without a character is already an extended key, and one without a scan code has nothing
  // to build an Alt code from; both pass through unchanged.
  if (ch == 0 || scan == 0) return word;
  // The top row has its own Alt codes, 78h for Alt-1 up to 83h for Alt-=.
  if (scan >= 0x02 && scan <= 0x0D) return static_cast<uint16_t>((scan - 0x02 + 0x78) << 8);
  // Clearing the character makes 'a' (1E61h) and 'A' (1E41h) the same Alt key, 1E00h.
  return static_cast<uint16_t>(scan << 8);
}

uint16_t key_for_sequence(const std::string& seq) {
  // The length check also covers the read of seq[2] and the size() - 3 below.
  if (seq.size() < 3 || seq[0] != kEsc) return 0;
  char intro = seq[1], f = seq.back();
  if (intro == '[' && seq[2] == '[') {  // the Linux console's F1 to F5
    return seq.size() == 4 && f >= 'A' && f <= 'E' ? kF[f - 'A'].plain : 0;
  }
  if (intro != '[' && intro != 'O') return 0;
  // Only what lies between the two introducer bytes and the final one is parsed: ESC [ 1 ; 5 A
  // leaves "1;5", giving 1 and 5.
  std::vector<int> n = numbers(seq.substr(2, seq.size() - 3));
  if (intro == 'O') {
    if (f == 'M') return 0x1C0D;  // keypad Enter
    // Some terminals send Ctrl with the arrows as ESC O a to ESC O d.
    if (f >= 'a' && f <= 'd') return by_final(static_cast<char>(f - 'a' + 'A'))->ctrl;
    const KeyWords* k = by_final(f);
    // Here the modifier is the first number, not the second: ESC O 5 A is Ctrl-Up, and ESC O A
    // parses as 0, plain Up.
    return k ? with_modifier(*k, n[0]) : 0;
  }
  if (f == '~' || f == '^' || f == '@') {
    const KeyWords* k = by_number(n[0]);
    if (!k) return 0;
    return f == '~' ? with_modifier(*k, n.size() > 1 ? n[1] : 1) : k->ctrl;
  }
  const KeyWords* k = by_final(f);
  return k ? with_modifier(*k, n.size() > 1 ? n[1] : 1) : 0;
}

// ---- the decoder ----------------------------------------------------------------------

void KeyDecoder::add_sequence(const std::string& seq, uint16_t word) {
  if (seq.size() >= 2 && seq[0] == kEsc && word) extra_.emplace_back(seq, word);
}

uint16_t KeyDecoder::lookup(const std::string& seq) const {
  // The terminal's own sequences are tried before the built-in table and so override it; of two
  // equal ones the first added wins.
  for (const auto& [s, w] : extra_) {
    if (s == seq) return w;
  }
  return key_for_sequence(seq);
}

void KeyDecoder::emit_key(uint16_t w) {
  // 0 means no key, so callers can pass on the result of a failed lookup and an unknown sequence
  // simply vanishes.
  if (!w) return;
  InputEvent e;
  e.word = w;
  out_.push_back(e);
}

void KeyDecoder::feed(const uint8_t* data, size_t n, uint64_t now_ms) {
  bool was_pending = !buf_.empty();
  buf_.append(reinterpret_cast<const char*>(data), n);
  bool progressed = false;
  while (!buf_.empty() && decode_one()) progressed = true;
  // The wait restarts only when the leftover bytes are a new beginning. Bytes that merely lengthen
  // an unfinished sequence keep the old time, so a slow trickle cannot put off tick for ever.
  if (!buf_.empty() && (progressed || !was_pending)) pending_since_ = now_ms;
  // A sequence that never ends is noise, not a key.
  if (buf_.size() > 64) buf_.clear();
}

void KeyDecoder::tick(uint64_t now_ms) {
  // The subtraction is unsigned, so now_ms must come from the same clock as in feed and never run
  // backwards.
  if (buf_.empty() || now_ms - pending_since_ < static_cast<uint64_t>(kAltWindowMs)) return;
  if (buf_.size() == 1 && static_cast<uint8_t>(buf_[0]) == kEsc) {
    emit_key(0x011B);
  } else if (buf_.size() == 2 && static_cast<uint8_t>(buf_[0]) == kEsc) {
    emit_key(alt_key(key_for_byte(static_cast<uint8_t>(buf_[1]))));  // Alt-[ or Alt-O
  } else if (buf_.size() == 1) {
    // A single byte other than Esc can only be a UTF-8 lead whose rest did not come: E1h becomes
    // 'a' and so Alt-a.
    emit_key(alt_key(key_for_byte(static_cast<uint8_t>(buf_[0]) & 0x7F)));  // Meta, not UTF-8
  }
  buf_.clear();  // anything longer is a sequence cut short
}

int KeyDecoder::pending_ms(uint64_t now_ms) const {
  if (buf_.empty()) return -1;
  uint64_t waited = now_ms - pending_since_;
  // pump uses this as a limit on its poll timeout; after 5 ms of waiting it is 15, and 0 makes
  // poll return at once.
  return waited >= static_cast<uint64_t>(kAltWindowMs) ? 0
                                                       : kAltWindowMs - static_cast<int>(waited);
}

bool KeyDecoder::next(InputEvent& e) {
  if (out_.empty()) return false;
  e = out_.front();
  out_.pop_front();
  return true;
}

bool KeyDecoder::decode_one() {
  uint8_t b = static_cast<uint8_t>(buf_[0]);
  if (b == kEsc) {
    // Esc alone may still become Alt or a sequence, so tick decides when the window has passed.
    if (buf_.size() < 2) return false;
    uint8_t c = static_cast<uint8_t>(buf_[1]);
    if (c == '[') return decode_csi();
    if (c == 'O') return decode_ss3();
    // Only the first Esc is consumed, so ESC ESC [ A gives Esc and then Up.
    if (c == kEsc || c >= 0x80) {  // Esc, then whatever the next byte starts
      emit_key(0x011B);
      buf_.erase(0, 1);
      return true;
    }
    emit_key(alt_key(key_for_byte(c)));
    buf_.erase(0, 2);
    return true;
  }
  if (b < 0x80) {
    emit_key(key_for_byte(b));
    buf_.erase(0, 1);
    return true;
  }
  if (utf8_) return decode_utf8();
  emit_key(alt_key(key_for_byte(b & 0x7F)));  // Meta sent as the eighth bit
  buf_.erase(0, 1);
  return true;
}

bool KeyDecoder::decode_csi() {
  if (buf_.size() < 3) return false;
  // The second '[' would itself count as a final byte in the scan below, leaving the letter behind
  // as a typed key.
  if (buf_[2] == '[') {
    if (buf_.size() < 4) return false;
    emit_key(lookup(buf_.substr(0, 4)));
    buf_.erase(0, 4);
    return true;
  }
  if (buf_[2] == 'M') {  // X10 mouse report: three bytes follow
    if (buf_.size() < 6) return false;
    x10_mouse(static_cast<uint8_t>(buf_[3]), static_cast<uint8_t>(buf_[4]),
              static_cast<uint8_t>(buf_[5]));
    buf_.erase(0, 6);
    return true;
  }
  size_t i = 2;
  while (i < buf_.size() && buf_[i] >= 0x20 && buf_[i] <= 0x3F) ++i;
  if (i == buf_.size()) return false;
  char f = buf_[i];
  // A byte of 80h or more is caught whether char is signed (negative, below 40h) or unsigned
  // (above 7Eh).
  if (f < 0x40 || f > 0x7E) {  // broken sequence: drop it, keep the odd byte
    // i is at least 2 here, so the buffer shrinks and feed's loop moves on.
    buf_.erase(0, i);
    return true;
  }
  if (buf_[2] == '<' && (f == 'M' || f == 'm')) {
    sgr_mouse(buf_.substr(3, i - 3), f);
  } else {
    emit_key(lookup(buf_.substr(0, i + 1)));
  }
  buf_.erase(0, i + 1);
  return true;
}

bool KeyDecoder::decode_ss3() {
  size_t i = 2;
  while (i < buf_.size() && buf_[i] >= '0' && buf_[i] <= '9') ++i;
  if (i >= buf_.size()) return false;
  emit_key(lookup(buf_.substr(0, i + 1)));
  buf_.erase(0, i + 1);
  return true;
}

bool KeyDecoder::decode_utf8() {
  uint8_t b = static_cast<uint8_t>(buf_[0]);
  size_t len = b >= 0xF0 && b < 0xF5   ? 4
               : b >= 0xE0 && b < 0xF0 ? 3
               : b >= 0xC2 && b < 0xE0 ? 2
                                       : 0;
  bool valid = len != 0;
  // Only the bytes present are checked, so a wrong continuation byte is found at once instead of
  // after the window.
  for (size_t i = 1; valid && i < len && i < buf_.size(); ++i) {
    valid = (static_cast<uint8_t>(buf_[i]) & 0xC0) == 0x80;
  }
  if (!valid) {
    emit_key(alt_key(key_for_byte(b & 0x7F)));
    buf_.erase(0, 1);
    return true;
  }
  if (buf_.size() < len) return false;
  // The shift leaves the lead byte's payload bits: for C3h A9h, 1Fh keeps 3, and 3 << 6 | 29h is
  // E9h.
  char32_t u = b & (0x7F >> len);
  for (size_t i = 1; i < len; ++i) u = u << 6 | (static_cast<uint8_t>(buf_[i]) & 0x3F);
  int c = unicode_to_cp437(u);
  if (c > 0) emit_key(static_cast<uint16_t>(c));  // no scan code, as typed with Alt and the keypad
  buf_.erase(0, len);
  return true;
}

void KeyDecoder::sgr_mouse(const std::string& params, char final) {
  std::vector<int> n = numbers(params);
  if (n.size() < 3) return;
  mouse_event(n[0], n[1] - 1, n[2] - 1, final == 'm');
}

void KeyDecoder::x10_mouse(uint8_t cb, uint8_t cx, uint8_t cy) {
  int code = cb - 32;
  int col = cx - 33, row = cy - 33;
  // The wheel must go before the button bits are read, or code 64 would be remembered as the left
  // button held.
  if (code < 0 || (code & 64)) return;
  if ((code & 32) || (code & 3) != 3) {
    if (!(code & 32)) x10_buttons_ |= 1 << (code & 3);
    mouse_event(code, col, row, false);
    return;
  }
  // The release report does not say which button; release every one seen down.
  for (int b = 0; b < 3; ++b) {
    // The low two bits are replaced by the button number while the others of the report are kept.
    if (x10_buttons_ & (1 << b)) mouse_event((code & ~3) | b, col, row, true);
  }
  x10_buttons_ = 0;
}

void KeyDecoder::mouse_event(int code, int col, int row, bool release) {
  if (code & 64) return;  // the wheel: no such thing on this mouse
  InputEvent e;
  e.kind = InputEvent::mouse;
  e.col = col < 0 ? 0 : col;
  e.row = row < 0 ? 0 : row;
  // With bit 32 set the report is a move, dragging included, and button stays -1; the earlier
  // press already told which button is down.
  if (!(code & 32)) {
    static constexpr int kDriverButton[3] = {0, 2, 1};  // terminal: left, middle, right
    int b = code & 3;
    // 3 names no button and would index past the three entries of the table.
    if (b == 3) return;
    e.button = kDriverButton[b];
    e.down = !release;
  }
  out_.push_back(e);
}

}  // namespace qv
