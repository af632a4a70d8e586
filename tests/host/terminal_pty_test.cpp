// The terminal machine on a real pseudo-terminal: what it draws, the key it reads, and
// that every mode it set is undone at exit and on a fatal signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <string>

#include "host/dos/unfinished_files.h"
#include "host/terminal/terminal_machine.h"

namespace qv {
namespace {

struct PtyRun {
  std::string output;  // everything the child wrote to the terminal
  int status = 0;
  uint16_t key = 0;
};

// What the parent does: once the output holds ready and has gone quiet, resize the
// terminal (when new_rows is set) and type the input.
struct PtyScript {
  std::string input;
  std::string ready;
  int new_rows = 0, new_cols = 0;
  // When set, the input is typed before the resize, and this after it.
  std::string after_resize;
};

// Runs body in a child whose controlling terminal is a new pty of the given size, follows
// the script, and reads the terminal until the child ends.
PtyRun run_on_pty(int rows, int cols, const PtyScript& script,
                  const std::function<uint16_t(Machine&)>& body) {
  const std::string& input = script.input;
  PtyRun run;
  int master = -1;
  int report[2];
  if (pipe(report) != 0) return run;
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) {
    ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
    close(report[0]);
    close(report[1]);
    return run;
  }
  if (pid == 0) {
    close(report[0]);
    setenv("TERM", "xterm-256color", 1);
    unsetenv("NO_COLOR");
    setlocale(LC_CTYPE, "C.UTF-8");
    std::string error;
    auto m = make_terminal_machine(HostDosConfig{}, error);
    if (!m) _exit(3);
    uint16_t key = body(*m);
    if (write(report[1], &key, sizeof key) != sizeof key) _exit(4);
    m.reset();
    _exit(0);
  }
  close(report[1]);
  bool sent = false;
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    pollfd p{master, POLLIN, 0};
    int n = poll(&p, 1, 50);
    if (n > 0) {
      char buf[4096];
      ssize_t got = read(master, buf, sizeof buf);
      if (got <= 0) break;  // the child has gone
      run.output.append(buf, static_cast<size_t>(got));
    } else if (!sent && !run.output.empty() && run.output.find(script.ready) != std::string::npos) {
      // Quiet after the first frame: the child waits for its key.
      const bool typed_first = !script.after_resize.empty();
      if (typed_first && write(master, input.data(), input.size()) < 0) break;
      if (typed_first) usleep(300 * 1000);  // read, while the screen is still hidden
      if (script.new_rows > 0) {
        winsize bigger{};
        bigger.ws_row = static_cast<unsigned short>(script.new_rows);
        bigger.ws_col = static_cast<unsigned short>(script.new_cols);
        ioctl(master, TIOCSWINSZ, &bigger);
      }
      if (typed_first) usleep(300 * 1000);
      const std::string& now = typed_first ? script.after_resize : input;
      if (!now.empty() && write(master, now.data(), now.size()) < 0) break;
      sent = true;
    }
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10)) {
      kill(pid, SIGKILL);
      break;
    }
  }
  waitpid(pid, &run.status, 0);
  if (read(report[0], &run.key, sizeof run.key) != sizeof run.key) run.key = 0;
  close(report[0]);
  close(master);
  return run;
}

bool contains(const std::string& s, const std::string& part) {
  return s.find(part) != std::string::npos;
}

const std::string kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
const std::string kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
const std::string kLeaveAltScreen = "\x1b[?1049l";

TEST(TerminalPtyTest, DrawsGlyphsReadsAKeyAndRestoresAtExit) {
  PtyRun r = run_on_pty(25, 80, {"\x1b[A", "\u263A"}, [](Machine& m) {
    uint8_t* v = m.video();
    const uint8_t cells[] = {0xC9, 0xCD, 0xBB, 0x01, 0x00};
    for (int i = 0; i < 5; ++i) {
      v[2 * i] = cells[i];
      v[2 * i + 1] = 0x1F;
    }
    return m.read_key();
  });
  ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
  EXPECT_EQ(WEXITSTATUS(r.status), 0);
  EXPECT_EQ(r.key, 0x4800);
  EXPECT_TRUE(contains(r.output, "\u2554\u2550\u2557\u263A")) << testing::PrintToString(r.output);
  EXPECT_TRUE(contains(r.output, "\x1b[97m\x1b[44m")) << "bright white on blue";
  // Both undone after they were set.
  size_t on = r.output.find(kMouseOn);
  ASSERT_NE(on, std::string::npos);
  EXPECT_TRUE(contains(r.output.substr(on), kMouseOff));
  EXPECT_TRUE(contains(r.output.substr(on), kLeaveAltScreen));
}

TEST(TerminalPtyTest, FatalSignalRestoresTheTerminalFirst) {
  PtyRun r = run_on_pty(25, 80, {"x", ""}, [](Machine& m) {
    m.read_key();
    raise(SIGSEGV);
    return uint16_t{0};
  });
  ASSERT_TRUE(WIFSIGNALED(r.status));
  EXPECT_EQ(WTERMSIG(r.status), SIGSEGV);
  size_t off = r.output.rfind(kMouseOff);
  ASSERT_NE(off, std::string::npos) << testing::PrintToString(r.output);
  EXPECT_TRUE(contains(r.output.substr(off), kLeaveAltScreen));
}

// A signal that ends the program (closing the terminal window, a kill) also removes the
// hidden temporary file of a copy under way.
TEST(TerminalPtyTest, EndingSignalsRemoveACopysTemporaryFile) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    char dir[] = "/tmp/qv_unfinished_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string temp = std::string(dir) + "/.qv-copy-abcdef";
    PtyRun r = run_on_pty(25, 80, {"x", ""}, [&](Machine& m) {
      FILE* f = std::fopen(temp.c_str(), "w");
      if (f) std::fclose(f);
      posix::note_unfinished(temp);
      m.read_key();
      raise(sig);
      return uint16_t{0};
    });
    ASSERT_TRUE(WIFSIGNALED(r.status)) << sig;
    EXPECT_EQ(WTERMSIG(r.status), sig);
    EXPECT_NE(access(temp.c_str(), F_OK), 0) << "left behind after signal " << sig;
    unlink(temp.c_str());
    rmdir(dir);
  }
}

TEST(TerminalPtyTest, SmallTerminalShowsTheSizeAndTakesNoKeys) {
  PtyRun r = run_on_pty(20, 60, {"a", "60x20"}, [](Machine& m) {
    m.wait_input(0);
    for (int i = 0; i < 20; ++i) {
      m.wait_input(20);
      if (m.key_waiting()) return uint16_t{1};  // would be typing blind
    }
    return uint16_t{2};
  });
  EXPECT_EQ(r.key, 2);
  EXPECT_TRUE(contains(r.output, "Quorvanix needs a terminal of at least 80 by 25; this one is"));
  EXPECT_TRUE(contains(r.output, "60x20"));
}

// The key is typed only once the size message shows: it is dropped, never carried out
// on the screen the user could not see, and the first key after the resize is read.
TEST(TerminalPtyTest, KeysTypedWhileTheScreenIsHiddenAreDropped) {
  PtyRun r = run_on_pty(20, 60, {"\x1b[Bd", "60x20", 25, 80, "x"},
                        [](Machine& m) { return m.read_key(); });
  ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
  EXPECT_EQ(r.key, 0x2D78) << "a key typed blind arrived";
  EXPECT_TRUE(contains(r.output, "\a")) << "the dropped key rings the bell";
}

// Press and release in one read: polling must still see the button down once, and the
// press counter must count it.
TEST(TerminalPtyTest, QuickClickIsSeenPressedThenReleased) {
  PtyRun r = run_on_pty(25, 80, {"\x1b[<0;11;4M\x1b[<0;11;4m", ""}, [](Machine& m) {
    uint16_t buttons = 0, seen = 0;
    m.mouse().show();
    for (int i = 0; i < 200 && !(seen & 1); ++i) {
      uint16_t x, y;
      m.wait_input(20);
      m.mouse().position(x, y, buttons);
      if (buttons & 1) seen = static_cast<uint16_t>(1 | (x == 80 && y == 24 ? 2 : 0));
    }
    for (int i = 0; i < 10 && buttons; ++i) {
      uint16_t x, y;
      m.wait_input(20);
      m.mouse().position(x, y, buttons);
    }
    uint16_t px, py;
    if (buttons == 0) seen |= 4;
    if (m.mouse().press_count(0, px, py) == 1 && px == 80 && py == 24) seen |= 8;
    return seen;
  });
  EXPECT_EQ(r.key, 15) << "1 seen down, 2 at 10,3, 4 released after, 8 counted once";
}

// The terminal reports motion with no button held (asked for at start): the pointer
// follows, and is drawn where the mouse now is.
TEST(TerminalPtyTest, PointerFollowsTheMouseWithNoButtonHeld) {
  const std::string sweep = "\x1b[<35;5;2M\x1b[<35;12;4M\x1b[<35;21;6M";
  PtyRun r = run_on_pty(25, 80, {sweep, "\x1b[?1003h"}, [](Machine& m) {
    m.mouse().show();
    uint16_t x = 0, y = 0, buttons = 0;
    for (int i = 0; i < 200 && !(x == 160 && y == 40); ++i) {
      m.wait_input(20);
      m.mouse().position(x, y, buttons);
    }
    m.present();
    m.wait_input(20);  // the pointer's cell goes out with this frame
    return static_cast<uint16_t>(x == 160 && y == 40 && buttons == 0 ? 1 : 0);
  });
  EXPECT_EQ(r.key, 1) << "the pointer did not reach column 20, row 5";
  // The pointer's cell (row 6, column 21 in the terminal's count) is drawn after the
  // sweep; the mode is undone at exit.
  EXPECT_TRUE(contains(r.output, "\x1b[6;21H")) << testing::PrintToString(r.output);
  size_t on = r.output.find(kMouseOn);
  ASSERT_NE(on, std::string::npos);
  EXPECT_TRUE(contains(r.output.substr(on), kMouseOff));
}

// Waiting for input sleeps until the user types, however long that is: the parent types
// only once the program has been quiet, and the waits it took are the whole count of its
// wake-ups. A lone Esc still comes out once it cannot start a longer key.
TEST(TerminalPtyTest, WaitForInputSleepsUntilAKeyAndALoneEscArrives) {
  PtyRun r = run_on_pty(25, 80, {"\x1b", ""}, [](Machine& m) {
    uint16_t waits = 0;
    while (!m.key_waiting() && waits < 1000) {
      m.wait_input(Machine::kUntilInput);
      ++waits;
    }
    return static_cast<uint16_t>(m.key_waiting() && m.read_key() == 0x011B ? waits : 0);
  });
  ASSERT_TRUE(WIFEXITED(r.status)) << r.status;
  EXPECT_GE(r.key, 1) << "no Esc came";
  EXPECT_LE(r.key, 3) << "the wait woke without input";
}

}  // namespace
}  // namespace qv
