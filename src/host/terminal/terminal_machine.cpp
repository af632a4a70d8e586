// The machine on a real terminal: video memory shown by the presenter, keys and mouse
// decoded from the terminal's input, idle waits in poll(), the bell as the speaker.
#include "host/terminal/terminal_machine.h"

#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <deque>

#include "host/config_file.h"
#include "host/source_date.h"
#include "host/terminal/key_table.h"
#include "host/posix_fs.h"
#include "host/terminal/terminal_presenter.h"
#include "host/terminal/terminal_session.h"

namespace qv {

namespace {

constexpr int kFrameMs = 33;            // at most about 30 updates a second during long work
constexpr int kButtonGapMs = 40;        // a click stays visible to polling for this long
constexpr int kChimeGapMs = 300;        // one bell per chime of two tones
constexpr size_t kKeyBufferCap = 1024;  // keys (and mouse events) held at most
constexpr int kMaxSkip = 1023;

uint64_t monotonic_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000 + static_cast<uint64_t>(ts.tv_nsec) / 1000000;
}

// Terminal key strings from the terminal's description, for terminals whose keys the
// built-in table does not know.
struct CapKey {
  const char* cap;
  uint16_t word;
};
constexpr CapKey kCapKeys[] = {
    {"kcuu1", 0x4800}, {"kcud1", 0x5000}, {"kcub1", 0x4B00}, {"kcuf1", 0x4D00}, {"khome", 0x4700},
    {"kend", 0x4F00},  {"kpp", 0x4900},   {"knp", 0x5100},   {"kich1", 0x5200}, {"kdch1", 0x5300},
    {"kcbt", 0x0F00},  {"kf1", 0x3B00},   {"kf2", 0x3C00},   {"kf3", 0x3D00},   {"kf4", 0x3E00},
    {"kf5", 0x3F00},   {"kf6", 0x4000},   {"kf7", 0x4100},   {"kf8", 0x4200},   {"kf9", 0x4300},
    {"kf10", 0x4400},  {"kf11", 0x8500},  {"kf12", 0x8600},
};

class TerminalMachine : public Machine {
 public:
  explicit TerminalMachine(const HostDosConfig& config) : dos_(make_host_dos(config)) {
    for (int i = 0; i < kVideoBytes; i += 2) {
      video_[i] = ' ';
      video_[i + 1] = 0x07;
    }
    start_ms_ = monotonic_ms();
    long long fixed = 0;
    std::string why;
    if (source_date_epoch(fixed, why) == FixedTime::fixed) {
      epoch_ = fixed;
      fixed_epoch_ = true;
    }
  }

  bool open(std::string& error) {
    if (!session_.open(error)) return false;
    int c = session_.colours();
    kind_ = c >= 16 ? DisplayKind::vga : c >= 8 ? DisplayKind::cga : DisplayKind::mda;
    presenter_ = std::make_unique<TerminalPresenter>(session_, kind_);
    decoder_ = std::make_unique<KeyDecoder>(session_.utf8());
    for (const CapKey& k : kCapKeys) {
      char* s = tigetstr(const_cast<char*>(k.cap));
      if (s != nullptr && s != reinterpret_cast<char*>(-1)) decoder_->add_sequence(s, k.word);
    }
    mouse_.set_installed(session_.mouse_reporting());
    return true;
  }

  ~TerminalMachine() override {
    presenter_.reset();
    session_.stop();
  }

  // --- video ---------------------------------------------------------------------
  uint8_t* video() override { return video_; }
  DisplayKind display_kind() const override { return kind_; }
  void set_blink(bool on) override { presenter_->set_blink(on); }
  void set_cursor_position(int row, int col) override { presenter_->set_cursor_position(row, col); }
  void set_cursor_shape(uint8_t start, uint8_t end) override {
    presenter_->set_cursor_shape(start, end);
  }
  // Between frames the next wait or key check shows what changed.
  void present() override {
    if (monotonic_ms() - last_flush_ms_ >= kFrameMs) flush();
  }

  // --- keyboard --------------------------------------------------------------------
  bool key_waiting() override {
    // The print engine asks after every byte. Reading the clock costs more than the rest
    // of the check, so calls that come faster than the clock ticks skip it, more of them
    // the faster they come; the terminal itself is looked at once a millisecond at most.
    if (skip_left_ > 0) {
      --skip_left_;
      return deliverable();
    }
    uint64_t t = monotonic_ms();
    if (t == last_check_ms_) {
      skip_ = skip_ * 2 + 1 > kMaxSkip ? kMaxSkip : skip_ * 2 + 1;
      skip_left_ = skip_;
      return deliverable();
    }
    skip_ /= 2;
    skip_left_ = skip_;
    last_check_ms_ = t;
    pump(0);
    apply_mouse(false);
    if (t - last_flush_ms_ >= kFrameMs) flush();
    return deliverable();
  }

  uint16_t read_key() override {
    while (!deliverable()) wait_input(kUntilInput);
    uint16_t w = keys_.front();
    keys_.pop_front();
    return w;
  }

  void wait_input(int max_ms) override {
    flush();
    dos_->flush_output();  // what was printed goes out while the user is asked
    skip_ = skip_left_ = 0;
    if (apply_mouse(true) || deliverable()) return;
    pump(max_ms < 0 ? -1 : max_ms);
    apply_mouse(true);
  }

  uint16_t keyboard_flags() override { return keyboard_flags_; }
  void set_keyboard_flags(uint16_t flags) override { keyboard_flags_ = flags; }

  // --- mouse, speaker, clock -----------------------------------------------------------
  MouseDriver& mouse() override { return mouse_; }

  void speaker(bool on, uint16_t) override {
    if (!on) return;
    uint64_t t = monotonic_ms();
    if (bell_ms_ != 0 && t - bell_ms_ < kChimeGapMs) return;
    bell_ms_ = t;
    session_.ring_bell();
  }

  DateTime now() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    int hundredths = static_cast<int>(ts.tv_nsec / 10000000);
    if (fixed_epoch_) {
      // A fixed start for reproducible headers; the clock still runs so pauses end.
      uint64_t ms = static_cast<uint64_t>(epoch_) * 1000 + (monotonic_ms() - start_ms_);
      secs = static_cast<time_t>(ms / 1000);
      hundredths = static_cast<int>(ms % 1000 / 10);
    }
    tm t{};
    localtime_r(&secs, &t);
    return DateTime{static_cast<uint16_t>(t.tm_year + 1900), static_cast<uint8_t>(t.tm_mon + 1),
                    static_cast<uint8_t>(t.tm_mday),         static_cast<uint8_t>(t.tm_wday),
                    static_cast<uint8_t>(t.tm_hour),         static_cast<uint8_t>(t.tm_min),
                    static_cast<uint8_t>(t.tm_sec),          static_cast<uint8_t>(hundredths)};
  }

  void sleep_ms(int ms) override {
    flush();
    dos_->flush_output();
    skip_ = skip_left_ = 0;
    // Keys typed meanwhile are read into the queue; the sleep goes on to its end.
    uint64_t end = monotonic_ms() + static_cast<uint64_t>(ms > 0 ? ms : 0);
    for (uint64_t t = monotonic_ms(); t < end; t = monotonic_ms()) {
      pump(static_cast<int>(end - t));
    }
  }

  // --- DOS, environment, configuration ---------------------------------------------------
  Dos& dos() override { return *dos_; }
  std::string env(const std::string& name) override {
    const char* v = std::getenv(name.c_str());
    return v ? std::string(v) : std::string();
  }
  std::string user_home() override { return host_user_home(); }
  int load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got) override {
    return host_load_config(path, buf, cap, got);
  }
  int save_config(const std::string& path, const uint8_t* data, size_t count) override {
    return host_save_config(path, data, count);
  }

 private:
  // Keys typed before the terminal shrank wait until the screen shows again.
  bool deliverable() const { return !keys_.empty() && !presenter_->too_small(); }

  void flush() {
    last_flush_ms_ = monotonic_ms();
    presenter_->draw(video_, cell_chars(), mouse_);
  }

  // Reads what the terminal has sent, waiting up to timeout_ms for something (-1: until
  // something comes). A lone Esc still ends its wait once it cannot start a sequence.
  void pump(int timeout_ms) {
    handle_signals();
    int pending = decoder_->pending_ms(monotonic_ms());
    if (pending >= 0 && (timeout_ms < 0 || pending < timeout_ms)) timeout_ms = pending;
    pollfd fds[2] = {{session_.tty_fd(), POLLIN, 0}, {session_.signal_fd(), POLLIN, 0}};
    int n = poll(fds, 2, timeout_ms);
    if (n > 0) {
      if (fds[1].revents & POLLIN) {
        session_.drain_signals();
        handle_signals();
      }
      if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) read_tty();
    }
    uint64_t t = monotonic_ms();
    decoder_->tick(t);
    take_events();
    last_check_ms_ = t;  // a key_waiting right after a wait need not look again
  }

  void read_tty() {
    uint8_t buf[4096];
    ssize_t n = ::read(session_.tty_fd(), buf, sizeof buf);
    if (n > 0) {
      decoder_->feed(buf, static_cast<size_t>(n), monotonic_ms());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      // The terminal has gone: end as a hangup ends us, even when hangups are ignored.
      raise(SIGHUP);
      session_.stop();
      std::_Exit(129);
    }
  }

  void take_events() {
    InputEvent e;
    while (decoder_->next(e)) {
      if (presenter_->too_small()) {
        // Nothing acts on a screen the user cannot see: keys and clicks made while the
        // size message shows are dropped, with the bell for a key.
        if (e.kind == InputEvent::key) speaker(true, 0);
        continue;
      }
      if (e.kind == InputEvent::key) {
        if (keys_.size() < kKeyBufferCap) keys_.push_back(e.word);
      } else if (mouse_.installed()) {
        // A move after a move only says where the mouse is now: a sweep across the
        // screen while the program is busy keeps one event, not hundreds.
        if (e.button < 0 && !mouse_events_.empty() && mouse_events_.back().button < 0) {
          mouse_events_.back() = e;
        } else if (mouse_events_.size() < kKeyBufferCap) {
          mouse_events_.push_back(e);
        }
      }
    }
  }

  // Moves go to the driver at once; a button change at most one per call, and outside
  // a wait only once the last one has been visible for a while, so a quick click is not
  // over before the program polls.
  bool apply_mouse(bool at_wait) {
    while (!mouse_events_.empty()) {
      const InputEvent& e = mouse_events_.front();
      if (e.button >= 0) {
        uint64_t t = monotonic_ms();
        if (!at_wait && t - button_ms_ < kButtonGapMs) return false;
        mouse_.host_move(e.col, e.row);
        mouse_.host_button(e.button, e.down);
        button_ms_ = t;
        mouse_events_.pop_front();
        return true;
      }
      mouse_.host_move(e.col, e.row);
      mouse_events_.pop_front();
    }
    return false;
  }

  void handle_signals() {
    if (session_.take_suspend()) {
      session_.stop();
      raise(SIGSTOP);
      // Continued.
      session_.restart();
      presenter_->resize();
    }
    if (session_.take_resize()) presenter_->resize();
    if (session_.take_continue()) presenter_->repaint_all();
  }

  TerminalSession session_;
  std::unique_ptr<TerminalPresenter> presenter_;
  std::unique_ptr<KeyDecoder> decoder_;
  uint8_t video_[kVideoBytes];
  DisplayKind kind_ = DisplayKind::mda;
  std::deque<uint16_t> keys_;
  std::deque<InputEvent> mouse_events_;
  MouseDriver mouse_;
  uint64_t last_check_ms_ = 0, last_flush_ms_ = 0, button_ms_ = 0, bell_ms_ = 0, start_ms_ = 0;
  int skip_ = 0, skip_left_ = 0;  // key checks that need not read the clock
  uint16_t keyboard_flags_ = 0;
  long long epoch_ = 0;
  bool fixed_epoch_ = false;
  std::unique_ptr<Dos> dos_;
};

}  // namespace

std::unique_ptr<Machine> make_terminal_machine(const HostDosConfig& dos, std::string& error) {
  // The list would stay empty without a word: say why first.
  std::string start =
      dos.start_directory.empty() ? posix::working_directory() : dos.start_directory;
  error = posix::start_directory_problem(start);
  if (!error.empty()) return nullptr;
  auto m = std::make_unique<TerminalMachine>(dos);
  if (!m->open(error)) return nullptr;
  return m;
}

}  // namespace qv
