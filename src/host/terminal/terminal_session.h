// The terminal itself: /dev/tty, curses started on it, the modes this program sets and
// the signal handlers that put everything back. One start, one stop.
#pragma once

#include <string>

namespace qv {

class TerminalSession {
 public:
  TerminalSession() = default;
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;
  ~TerminalSession();

  // Opens /dev/tty, checks the terminal type, installs the handlers and starts curses.
  // false with a message when the terminal cannot be used.
  bool open(std::string& error);
  // Undoes every mode start set: mouse reporting, cursor, colours, the alternate screen
  // and the tty settings. Safe to call twice; also runs at exit.
  void stop();
  // Sets the modes again after a stop (coming back from a suspend).
  void restart();

  int tty_fd() const;
  int signal_fd() const;  // readable when a handler has set a flag
  bool utf8() const { return utf8_; }
  int colours() const { return colours_; }
  bool mouse_reporting() const { return mouse_; }

  // Flags from the handlers, each read once.
  bool take_resize();
  bool take_suspend();
  bool take_continue();
  void drain_signals();
  // Terminal size in cells.
  void size(int& rows, int& cols) const;
  // The terminal bell.
  void ring_bell();

 private:
  void start_modes();
  bool open_ = false;
  bool utf8_ = false;
  int colours_ = 0;
  bool eight_ = false;  // eight colours asked for, whatever the description has
  bool mouse_ = false;
  void* screen_ = nullptr;  // the curses SCREEN
};

}  // namespace qv
