#!/usr/bin/python3
"""The viewer against less, both in an 80 by 25 pseudo-terminal, measured the same way:
from the key written to the terminal until the last row the move draws has arrived.

  viewer_pty.py moves  BINARY CONFIG_DIR DIR_OF_50MB_FILE [ROUNDS]
      End, then deep in the file Page Up, Page Down and a line move, against less doing
      G, b, space and j (less -S: long lines cut, as the viewer shows them); medians of
      interleaved rounds, and the ratios.
  viewer_pty.py memory BINARY CONFIG_DIR DIR...   peak memory viewing each directory's file (End)
  viewer_pty.py idle   BINARY CONFIG_DIR DIR      CPU use while the viewer waits, 10 s
  viewer_pty.py search BINARY CONFIG_DIR DIR_OF_50MB_FILE [ROUNDS]
      a search from the first page for a line near the end (/ text Enter in both), against
      less -S -n; medians of interleaved rounds, and the ratio.

Each directory holds one file; its lines start with "L" and a seven-digit line number.
"""
import os
import pty
import select
import signal
import statistics
import struct
import sys
import time
import fcntl
import termios

import pyte  # a terminal emulator: what each tool shows, whatever escapes it sends

from qv_pty import peak_kb  # the peak resident size, as the other benchmarks read it

LINES = 600_000


def mark(n):
    return "L%07d" % n


class Term:
    """The pseudo-terminal of one run and the screen its output paints."""

    def __init__(self, pid, fd):
        self.pid, self.fd = pid, fd
        self.screen = pyte.Screen(80, 25)
        self.stream = pyte.ByteStream(self.screen)

    def row_starts(self, row, text):
        return self.screen.display[row].startswith(text)

    def shows(self, text, anywhere=False):
        return any((text in line) if anywhere else line.startswith(text) for line in self.screen.display)


def spawn(argv, directory, config_dir):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(directory)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", VOVIDADE=config_dir + "/",
                   LESSHISTFILE="-", LESS="")
        env.pop("NO_COLOR", None)
        os.execve(argv[0], argv, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def read_until(t, done, what, limit=60.0):
    """Seconds until the screen satisfies done(), and the bytes written until then."""
    start = time.monotonic()
    n = 0
    while not done():
        if time.monotonic() - start > limit:
            sys.exit("no %s within %.0f s; the screen:\n%s" % (what, limit, "\n".join(t.screen.display)))
        r, _, _ = select.select([t.fd], [], [], 0.5)
        if r:
            chunk = os.read(t.fd, 65536)
            n += len(chunk)
            t.stream.feed(chunk)
    return time.monotonic() - start, n


def drain(t, quiet=0.25):
    n = 0
    while True:
        r, _, _ = select.select([t.fd], [], [], quiet)
        if not r:
            return n
        try:
            chunk = os.read(t.fd, 65536)
        except OSError:
            return n
        if not chunk:
            return n
        n += len(chunk)
        t.stream.feed(chunk)


def timed(t, key, row, marker):
    drain(t, 0.15)
    os.write(t.fd, key)
    seconds, n = read_until(t, lambda: t.row_starts(row, marker), "%s on row %d" % (marker, row))
    return seconds, n + drain(t)


def finish(t):
    os.kill(t.pid, signal.SIGTERM)
    drain(t, 0.1)
    os.waitpid(t.pid, 0)
    os.close(t.fd)


def open_viewer(binary, config_dir, directory):
    """The program in directory, its one file viewed: Down past "." and "..", V, V."""
    t = Term(*spawn([binary], directory, config_dir))
    read_until(t, lambda: "ROOT" in t.screen.display[5] or t.shows("Press a key", anywhere=True),
               "the browser")
    drain(t)
    if "ROOT" not in t.screen.display[5]:  # a configuration that shows the title screen
        os.write(t.fd, b" ")
        read_until(t, lambda: "ROOT" in t.screen.display[5], "the browser")
        drain(t)
    for key in (b"\x1b[B", b"\x1b[B", b"v", b"v"):
        os.write(t.fd, key)
        drain(t)
    read_until(t, lambda: t.row_starts(0, "L"), "the viewer")
    drain(t)
    return t


# Each step: (name, our key, row, marker, less key, row, marker): the last row each move
# draws. Ours shows 24 rows (at the end 23 and an empty one); less 24 above its prompt.
def steps():
    last = LINES - 1
    ours_top = LINES - 23
    less_top = LINES - 24
    return [
        ("End", b"\x1bOF", 22, mark(last), b"G", 23, mark(last)),
        (None, b"\x1b[5~", 23, mark(ours_top - 1), b"b", 23, mark(less_top - 1)),
        (None, b"\x1b[5~", 23, mark(ours_top - 25), b"b", 23, mark(less_top - 25)),
        ("Page Up", b"\x1b[5~", 23, mark(ours_top - 49), b"b", 23, mark(less_top - 49)),
        ("Page Down", b"\x1b[6~", 23, mark(ours_top - 25), b" ", 23, mark(less_top - 25)),
        ("line down", b"\x1b[B", 23, mark(ours_top - 24), b"j", 23, mark(less_top - 24)),
    ]


def moves(binary, config_dir, directory, rounds):
    name = os.listdir(directory)[0]
    times = {"ours": {}, "less": {}}
    sizes = {}
    for _ in range(rounds):
        t = open_viewer(binary, config_dir, directory)
        for label, key, row, marker, _, _, _ in steps():
            s, n = timed(t, key, row, marker)
            if label:
                times["ours"].setdefault(label, []).append(s)
                sizes[label] = n
        finish(t)
        t = Term(*spawn(["/usr/bin/less", "-S", name], directory, config_dir))
        read_until(t, lambda: t.row_starts(23, mark(23)), "less")
        drain(t)
        for label, _, _, _, key, row, marker in steps():
            s, _ = timed(t, key, row, marker)
            if label:
                times["less"].setdefault(label, []).append(s)
        finish(t)
    print("viewer against less on %s (%d lines), medians of %d rounds:" % (name, LINES, rounds))
    for label in times["ours"]:
        a = statistics.median(times["ours"][label]) * 1000
        b = statistics.median(times["less"][label]) * 1000
        print("  %-9s  quorvanix %7.1f ms   less %7.1f ms   ratio %.2f   (%d bytes sent)" %
              (label, a, b, a / b if b else float("nan"), sizes[label]))


def search(binary, config_dir, directory, rounds):
    """From the first page, / and a line 10 lines before the end, timed from the Enter
    until the line shows."""
    name = os.listdir(directory)[0]
    target = mark(LINES - 10)
    ours, theirs = [], []
    for _ in range(rounds):
        t = open_viewer(binary, config_dir, directory)
        os.write(t.fd, b"/" + target.encode())
        drain(t)
        ours.append(timed_any_row(t, b"\r", target))
        finish(t)
        # -n: no line numbers counted on the way, which would cost less time of its own.
        t = Term(*spawn(["/usr/bin/less", "-S", "-n", name], directory, config_dir))
        read_until(t, lambda: t.row_starts(23, mark(23)), "less")
        drain(t)
        os.write(t.fd, b"/" + target.encode())
        drain(t)
        theirs.append(timed_any_row(t, b"\r", target))
        finish(t)
    a = statistics.median(ours) * 1000
    b = statistics.median(theirs) * 1000
    print("search for %s from the first page of %s (%d lines), medians of %d rounds:" %
          (target, name, LINES, rounds))
    print("  quorvanix %7.1f ms   less %7.1f ms   ratio %.2f" % (a, b, a / b if b else float("nan")))


def timed_any_row(t, key, marker):
    drain(t, 0.15)
    os.write(t.fd, key)
    seconds, _ = read_until(t, lambda: t.shows(marker), "%s on the screen" % marker)
    drain(t)
    return seconds


def memory(binary, config_dir, directories):
    for directory in directories:
        name = os.listdir(directory)[0]
        size = os.path.getsize(os.path.join(directory, name))
        t = open_viewer(binary, config_dir, directory)
        drain(t, 0.5)
        os.write(t.fd, b"\x1bOF")
        drain(t, 1.0)
        print("peak memory viewing %-12s (%14d bytes), after End: %6d kB" % (name, size, peak_kb(t.pid)))
        finish(t)


def idle(binary, config_dir, directory):
    t = open_viewer(binary, config_dir, directory)
    drain(t, 0.5)
    with open("/proc/%d/schedstat" % t.pid) as f:
        before = int(f.read().split()[0])
    time.sleep(10)
    with open("/proc/%d/schedstat" % t.pid) as f:
        used = int(f.read().split()[0]) - before
    print("idle in the viewer: %.3f%% of one CPU over 10 s" % (used / 1e8))
    finish(t)


def main():
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    what, binary, config_dir = sys.argv[1:4]
    if what == "moves":
        moves(binary, config_dir, sys.argv[4], int(sys.argv[5]) if len(sys.argv) > 5 else 5)
    elif what == "memory":
        memory(binary, config_dir, sys.argv[4:])
    elif what == "search":
        search(binary, config_dir, sys.argv[4], int(sys.argv[5]) if len(sys.argv) > 5 else 5)
    elif what == "idle":
        idle(binary, config_dir, sys.argv[4])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
