// Terminal input bytes to BIOS key words and mouse reports. One table holds the byte
// sequences terminals send for special keys; plain bytes take their US-layout scan
// codes; ESC followed quickly by a key is Alt with that key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace qv {

// The BIOS key word of one plain input byte below 80h (ESC alone is Esc).
uint16_t key_for_byte(uint8_t b);
// The key word the BIOS gives for Alt with the given key.
uint16_t alt_key(uint16_t word);
// The key word of an escape sequence (ESC included), or 0 when it names no key.
uint16_t key_for_sequence(const std::string& seq);

struct InputEvent {
  enum Kind { key, mouse } kind = key;
  uint16_t word = 0;     // key
  int col = 0, row = 0;  // mouse: cell, 0-based
  int button = -1;       // mouse: -1 a move only, 0 left, 1 right, 2 middle
  bool down = false;
};

class KeyDecoder {
 public:
  // How long a lone ESC waits for the key that would make it Alt.
  static constexpr int kAltWindowMs = 20;

  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}
  // Extra sequences from the terminal's description (ESC included).
  void add_sequence(const std::string& seq, uint16_t word);
  void feed(const uint8_t* data, size_t n, uint64_t now_ms);
  // Settles an unfinished sequence once it has waited the Alt window.
  void tick(uint64_t now_ms);
  // Milliseconds until tick would settle what is pending; -1 when nothing is.
  int pending_ms(uint64_t now_ms) const;
  bool next(InputEvent& e);

 private:
  // Decodes from the front of buf_; false when it must wait for more bytes.
  bool decode_one();
  bool decode_csi();
  bool decode_ss3();
  bool decode_utf8();
  void sgr_mouse(const std::string& params, char final);
  void x10_mouse(uint8_t cb, uint8_t cx, uint8_t cy);
  void mouse_event(int code, int col, int row, bool release);
  void emit_key(uint16_t w);
  uint16_t lookup(const std::string& seq) const;

  bool utf8_;
  std::string buf_;
  uint64_t pending_since_ = 0;
  std::deque<InputEvent> out_;
  std::vector<std::pair<std::string, uint16_t>> extra_;
  int x10_buttons_ =
      0;  // buttons down as seen by the X10 encoding, which reports no button on release
};

}  // namespace qv
