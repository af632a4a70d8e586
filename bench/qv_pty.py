#!/usr/bin/env python3
"""Runs the full-screen program in an 80 by 25 pseudo-terminal and measures it.

  qv_pty.py startup BINARY DIR CONFIG_DIR   time to the first browser frame, peak memory
  qv_pty.py idle    BINARY DIR CONFIG_DIR [KEYS]  CPU use and wake-ups while the browser (or
                                            the screen that KEYS open, e.g. p for the print
                                            menu) waits
  qv_pty.py less    FILE                    the same for `less` showing FILE, the peer
  qv_pty.py cursor  BINARY DIR CONFIG_DIR   bytes written for one cursor move (Right)
  qv_pty.py print   BINARY DIR CONFIG_DIR OUT SIZE   seconds from the print menu's P until
                                            LPT1 (a file destination, OUT) holds SIZE bytes;
                                            the file to print is the only one in DIR
"""
import fcntl
import os
import pty
import select
import signal
import struct
import sys
import termios
import time

MARKER = b"FILE0001"  # a name the browser lists on its first page


def spawn(binary, directory, config_dir, extra_env=None):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(directory)
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", VOVIDADE=config_dir + "/")
        env.update(extra_env or {})
        env.pop("NO_COLOR", None)
        os.execve(binary, [binary], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def read_for(fd, seconds):
    """Everything the program writes within the given time."""
    out = b""
    end = time.monotonic() + seconds
    while True:
        left = end - time.monotonic()
        if left <= 0:
            return out
        r, _, _ = select.select([fd], [], [], left)
        if r:
            try:
                chunk = os.read(fd, 65536)
            except OSError:
                return out
            if not chunk:
                return out
            out += chunk


def wait_quiet(fd, quiet=0.3, limit=10.0):
    """Reads until the program has written nothing for a while."""
    out = b""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        chunk = read_for(fd, quiet)
        if not chunk:
            return out
        out += chunk
    return out


def wait_browser(fd, limit=10.0, marker=MARKER):
    """Seconds until the marker appears, and the output so far."""
    start = time.monotonic()
    out = b""
    while marker not in out:
        if time.monotonic() - start > limit:
            sys.exit("the browser did not appear within %.0f s; output: %r" % (limit, out[-400:]))
        r, _, _ = select.select([fd], [], [], 0.05)
        if r:
            out += os.read(fd, 65536)
    return time.monotonic() - start, out


def cpu_ns(pid):
    with open("/proc/%d/schedstat" % pid) as f:
        return int(f.read().split()[0])


def wakeups(pid):
    """Times any of the process's threads went to sleep and was woken again."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/status" % (pid, task)) as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                    total += int(line.split()[1])
    return total


IDLE_SECONDS = 10


def idle_figures(pid, where):
    cpu, wakes = cpu_ns(pid), wakeups(pid)
    time.sleep(IDLE_SECONDS)
    cpu, wakes = cpu_ns(pid) - cpu, wakeups(pid) - wakes
    print("idle %s: %.3f%% of one CPU, %.1f wake-ups a second over %d s"
          % (where, cpu / (IDLE_SECONDS * 1e7), wakes / IDLE_SECONDS, IDLE_SECONDS))


def idle_less(path):
    pid, fd = pty.fork()
    if pid == 0:
        env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LESS="")
        os.execvpe("less", ["less", path], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    try:
        wait_quiet(fd)
        idle_figures(pid, "in less (the peer)")
    finally:
        finish(pid, fd)


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def finish(pid, fd):
    os.kill(pid, signal.SIGTERM)
    try:
        read_for(fd, 0.2)
    finally:
        os.waitpid(pid, 0)
        os.close(fd)


def print_job(binary, directory, config_dir, out, size):
    """The full-screen job: tag the file (after the root label and ".."), P, P."""
    pid, fd = spawn(binary, directory, config_dir, {"QUORVANIX_LPT1": "file:" + out})
    try:
        wait_browser(fd, marker=b"Pmode")
        wait_quiet(fd)
        os.write(fd, b"\x1b[B\x1b[B ")
        wait_quiet(fd)
        os.write(fd, b"p")
        wait_quiet(fd)
        start = time.monotonic()
        os.write(fd, b"p")
        # Keep reading the terminal so the program never waits on a full pty.
        while not (os.path.exists(out) and os.path.getsize(out) >= size):
            if time.monotonic() - start > 120:
                sys.exit("the job did not finish within 120 s")
            read_for(fd, 0.002)
        print("%.4f" % (time.monotonic() - start))
    finally:
        finish(pid, fd)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "less":
        idle_less(sys.argv[2])
        return
    if len(sys.argv) == 7 and sys.argv[1] == "print":
        print_job(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], int(sys.argv[6]))
        return
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    what, binary, directory, config_dir = sys.argv[1:5]
    keys = sys.argv[5].encode() if len(sys.argv) == 6 else b""
    t0 = time.monotonic()
    pid, fd = spawn(binary, directory, config_dir)
    seconds, _ = wait_browser(fd)
    seconds = time.monotonic() - t0
    wait_quiet(fd)
    try:
        if what == "startup":
            print("start-up to the browser: %.1f ms; peak memory %d kB" % (seconds * 1000, peak_kb(pid)))
        elif what == "idle":
            if keys:
                os.write(fd, keys)
                wait_quiet(fd)
            idle_figures(pid, "after %r" % keys.decode() if keys else "in the browser")
        elif what == "cursor":
            counts = []
            for key in (b"\x1b[C", b"\x1b[C", b"\x1b[B", b"\x1b[D"):
                os.write(fd, key)
                counts.append(len(wait_quiet(fd, quiet=0.2)))
            print("bytes written per cursor move (Right, Right, Down, Left): %s" % counts)
        else:
            sys.exit(__doc__)
    finally:
        finish(pid, fd)


if __name__ == "__main__":
    main()
