// A machine for tests: in-memory video, scripted keys and mouse events, a virtual clock
// and real DOS file services over a host directory. When the script runs out while the
// program waits for input, the run stops with ScriptEnd and the test reads the screen.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/dos/host_dos.h"
#include "host/machine.h"

namespace qv {

struct ScriptEnd : std::runtime_error {
  ScriptEnd() : std::runtime_error("headless script ran out while the program waited") {}
};

class HeadlessMachine : public Machine {
 public:
  explicit HeadlessMachine(HostDosConfig dos_config = {},
                           DisplayKind kind = DisplayKind::vga, bool mouse = true);
  ~HeadlessMachine() override;

  // --- script ----------------------------------------------------------------
  void keys(std::initializer_list<uint16_t> words);
  void key(uint16_t word) { keys({word}); }
  // Types text as plain character keys (scan codes of the US layout where it matters).
  void type(const std::string& text);
  void mouse_move(int col, int row);
  void mouse_button(int button, bool down);
  // Press and release the left (0) or right (1) button at a cell.
  void click(int col, int row, int button = 0);
  bool script_empty() const { return script_.empty(); }
  // Set variables the program reads through env().
  void set_env(const std::string& name, const std::string& value);
  void set_time(const DateTime& t);

  // --- inspection ---------------------------------------------------------------
  uint8_t char_at(int row, int col) const { return video_[(row * 80 + col) * 2]; }
  uint8_t attr_at(int row, int col) const { return video_[(row * 80 + col) * 2 + 1]; }
  // Raw CP437 bytes of a run of cells.
  std::string text(int row, int col, int len) const;
  std::string row_text(int row) const { return text(row, 0, 80); }
  // The same cells in UTF-8 as a terminal shows them: code page 437 glyphs, and the
  // characters of cell_chars() (a wide one once, for both its cells).
  std::string shown_text(int row, int col, int len) const;
  // The whole screen as 25 lines of text (for failure messages).
  std::string dump() const;
  std::vector<uint16_t> tones;  // divisors sounded, in order
  bool blink = true;
  int cursor_row = 0, cursor_col = 0;
  uint8_t cursor_start = 6, cursor_end = 7;
  uint64_t clock_ms() const { return clock_ms_; }
  std::map<std::string, std::vector<uint8_t>> saved_configs;  // path -> bytes (when not on disk)
  bool config_on_disk = true;  // false: keep configuration files in memory only
  std::string user_home_dir;   // what the user database says the home directory is
  // Called at every sleep with its length: a terminal shows the screen through a sleep,
  // so a test can see what the user is given time to read.
  std::function<void(int ms)> on_sleep;
  // Called whenever the screen would be shown: at present() and at every input wait.
  std::function<void()> on_present;

  // --- Machine ------------------------------------------------------------------
  uint8_t* video() override { return video_; }
  DisplayKind display_kind() const override { return kind_; }
  void set_blink(bool on) override { blink = on; }
  void set_cursor_position(int row, int col) override;
  void set_cursor_shape(uint8_t start, uint8_t end) override;
  void present() override {
    if (on_present) on_present();
  }
  bool key_waiting() override;
  uint16_t read_key() override;
  void wait_input(int max_ms) override;
  uint16_t keyboard_flags() override { return kbd_flags_; }
  void set_keyboard_flags(uint16_t f) override { kbd_flags_ = f; }
  MouseDriver& mouse() override { return mouse_; }
  void speaker(bool on, uint16_t divisor) override;
  DateTime now() override;
  void sleep_ms(int ms) override {
    dos_->flush_output();
    if (on_sleep) on_sleep(ms);
    clock_ms_ += ms > 0 ? ms : 0;
  }
  Dos& dos() override { return *dos_; }
  std::string env(const std::string& name) override;
  std::string user_home() override { return user_home_dir; }
  int load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got) override;
  int save_config(const std::string& path, const uint8_t* data, size_t count) override;

 private:
  struct Event {
    enum Kind { key, move, button } kind;
    uint16_t a;
    int b, c;
  };
  void apply_next_mouse_event();
  uint8_t video_[kVideoBytes] = {};
  DisplayKind kind_;
  std::deque<Event> script_;
  MouseDriver mouse_;
  std::unique_ptr<Dos> dos_;
  std::map<std::string, std::string> env_;
  uint16_t kbd_flags_ = 0;
  uint64_t clock_ms_ = 0;
  static constexpr int kStallWaits = 100000;
  int idle_waits_ = 0;
  DateTime base_{2026, 12, 20, 0, 10, 0, 0, 0};
};

}  // namespace qv
