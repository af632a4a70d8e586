// The terminal session: /dev/tty, curses, modes, and restoring them on every way out.
#include "host/terminal/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/dos/unfinished_files.h"
#include "host/terminal/colour_choice.h"

namespace qv {

namespace {

// Clicks, then every motion (1003: with no button held too, so the pointer follows the
// mouse as a mouse driver's does; a still mouse sends nothing), in SGR coordinates.
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// What the signal handlers need, kept where they can reach it without locks.
struct SignalState {
  int fd = -1;
  int pipe_r = -1, pipe_w = -1;
  termios original{};
  bool have_original = false;
  char restore[512] = {};
  size_t restore_len = 0;
  volatile sig_atomic_t started = 0;
  volatile sig_atomic_t resize = 0, suspend = 0, resumed = 0;
  TerminalSession* session = nullptr;
};
SignalState g;

void write_all(int fd, const char* s, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, s, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return;
    s += w;
    n -= static_cast<size_t>(w);
  }
}

// Only async-signal-safe calls: the handlers of fatal signals run this.
void emergency_restore() {
  if (!g.started) return;
  g.started = 0;
  write_all(g.fd, g.restore, g.restore_len);
  if (g.have_original) tcsetattr(g.fd, TCSANOW, &g.original);
}

void on_fatal(int sig) {
  int saved = errno;
  emergency_restore();
  posix::remove_unfinished_files();  // no hidden half-copy stays behind
  errno = saved;
  // The handler was reset on entry and the signal is not deferred: this ends the process
  // the way the signal would have.
  raise(sig);
}

void wake() {
  int saved = errno;
  char b = 1;
  if (g.pipe_w >= 0) (void)!::write(g.pipe_w, &b, 1);
  errno = saved;
}

void on_flag(int sig) {
  if (sig == SIGWINCH) g.resize = 1;
  if (sig == SIGTSTP) g.suspend = 1;
  if (sig == SIGCONT) g.resumed = 1;
  wake();
}

void install(int sig, void (*fn)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = fn;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, nullptr);
}

bool ignored(int sig) {
  struct sigaction old {};
  return sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

void install_handlers() {
  // A signal the parent told us to ignore (nohup) stays ignored.
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    if (!ignored(sig)) install(sig, on_fatal, SA_RESETHAND | SA_NODEFER);
  }
  for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
    install(sig, on_fatal, SA_RESETHAND | SA_NODEFER);
  }
  for (int sig : {SIGWINCH, SIGTSTP, SIGCONT}) install(sig, on_flag, SA_RESTART);
}

void at_exit() {
  if (g.session) g.session->stop();
}

// A terminfo string without its padding marks ($<5>), appended to the restore bytes.
void add_restore(const char* cap) {
  char* s = tigetstr(const_cast<char*>(cap));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return;
  for (const char* p = s; *p; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end) {
        p = end;
        continue;
      }
    }
    if (g.restore_len + 1 < sizeof g.restore) g.restore[g.restore_len++] = *p;
  }
}

bool has_cap(const char* cap) {
  char* s = tigetstr(const_cast<char*>(cap));
  return s != nullptr && s != reinterpret_cast<char*>(-1) && *s;
}

// The colour count of a terminal description; -1 when it is not known here.
int description_colours(const std::string& name, int fd) {
  int status = 0;
  if (setupterm(name.c_str(), fd, &status) != OK) return -1;
  int n = tigetnum(const_cast<char*>("colors"));
  del_curterm(cur_term);
  return n;
}

}  // namespace

TerminalSession::~TerminalSession() {
  stop();
  if (screen_) delscreen(static_cast<SCREEN*>(screen_));
  if (g.session == this) g.session = nullptr;
}

bool TerminalSession::open(std::string& error) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    error = "TERM is not set, so the terminal type is unknown";
    return false;
  }
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error =
        std::string("a terminal is needed, but /dev/tty cannot be opened: ") + std::strerror(errno);
    return false;
  }
  int status = 0;
  if (setupterm(term, fd, &status) != OK) {
    error = std::string("the terminal type '") + term + "' is not known here";
    ::close(fd);
    return false;
  }
  bool addressable = has_cap("cup");
  del_curterm(cur_term);
  if (!addressable) {
    error = std::string("the terminal type '") + term + "' cannot place the cursor";
    ::close(fd);
    return false;
  }
  const char* setting = std::getenv("QUORVANIX_COLORS");
  ColourChoice choice = choose_colours(term, setting ? setting : "",
                                       [fd](const std::string& n) { return description_colours(n, fd); });
  eight_ = choice.eight;
  g.fd = fd;
  g.have_original = tcgetattr(fd, &g.original) == 0;
  int p[2];
  if (pipe2(p, O_CLOEXEC | O_NONBLOCK) == 0) {
    g.pipe_r = p[0];
    g.pipe_w = p[1];
  }
  // Ours first: curses leaves handlers alone that are already installed.
  install_handlers();
  FILE* out = fdopen(dup(fd), "w");
  FILE* in = fdopen(dup(fd), "r");
  SCREEN* s = out && in ? newterm(choice.term.c_str(), out, in) : nullptr;
  if (s == nullptr) {
    error = std::string("curses cannot start on the terminal type '") + term + "'";
    return false;
  }
  screen_ = s;
  set_term(s);
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  mouse_ = has_cap("kmous");
  g.restore_len = 0;
  if (mouse_) {
    std::memcpy(g.restore, kMouseOff, sizeof kMouseOff - 1);
    g.restore_len = sizeof kMouseOff - 1;
  }
  for (const char* cap : {"sgr0", "cnorm", "rmkx", "rmcup"}) add_restore(cap);
  open_ = true;
  g.session = this;
  static bool registered = false;
  if (!registered) {
    std::atexit(at_exit);
    registered = true;
  }
  start_modes();
  return true;
}

void TerminalSession::start_modes() {
  raw();
  noecho();
  nonl();
  typeahead(-1);  // input is ours to read; curses must not peek at it
  // Raw input, but Ctrl-C and Ctrl-Z still raise their signals; Ctrl-S stays a key.
  termios t{};
  if (tcgetattr(g.fd, &t) == 0) {
    t.c_lflag |= ISIG;
    tcsetattr(g.fd, TCSANOW, &t);
  }
  def_prog_mode();
  const char* no_color = std::getenv("NO_COLOR");
  bool colour_wanted = no_color == nullptr || *no_color == '\0';
  if (colour_wanted && has_colors() && start_color() == OK) {
    colours_ = eight_ && COLORS > 8 ? 8 : COLORS;
    // Every cell names its colours; the terminal's own stay for what lies outside the
    // screen, and updates need not end by setting white on black.
    use_default_colors();
  }
  if (mouse_) write_all(g.fd, kMouseOn, sizeof kMouseOn - 1);
  g.started = 1;
}

void TerminalSession::stop() {
  if (!open_ || !g.started) return;
  g.started = 0;
  endwin();
  if (mouse_) write_all(g.fd, kMouseOff, sizeof kMouseOff - 1);
  if (g.have_original) tcsetattr(g.fd, TCSANOW, &g.original);
}

void TerminalSession::restart() {
  if (!open_ || g.started) return;
  reset_prog_mode();
  clearok(curscr, TRUE);
  refresh();  // back on the alternate screen
  if (mouse_) write_all(g.fd, kMouseOn, sizeof kMouseOn - 1);
  g.started = 1;
}

int TerminalSession::tty_fd() const { return g.fd; }
int TerminalSession::signal_fd() const { return g.pipe_r; }

bool TerminalSession::take_resize() {
  if (!g.resize) return false;
  g.resize = 0;
  return true;
}

bool TerminalSession::take_suspend() {
  if (!g.suspend) return false;
  g.suspend = 0;
  return true;
}

bool TerminalSession::take_continue() {
  if (!g.resumed) return false;
  g.resumed = 0;
  return true;
}

void TerminalSession::drain_signals() {
  char buf[64];
  while (g.pipe_r >= 0 && ::read(g.pipe_r, buf, sizeof buf) > 0) {
  }
}

void TerminalSession::size(int& rows, int& cols) const {
  winsize ws{};
  if (ioctl(g.fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  } else {
    rows = LINES;
    cols = COLS;
  }
}

void TerminalSession::ring_bell() { beep(); }

}  // namespace qv
