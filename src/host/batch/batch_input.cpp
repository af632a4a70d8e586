// The command line's input files (see batch_input.h).
#include "host/batch/batch_input.h"
#include "host/messages_out.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv {

namespace {

constexpr size_t kCopyBlock = 1 << 16;

std::string temp_dir() {
  const char* dir = std::getenv("TMPDIR");
  return dir && *dir ? dir : "/tmp";
}

// A temporary file that has no name from the start (or loses it at once), so that no
// way the run ends, a signal included, leaves it behind.
int nameless_temp_file(const std::string& shown, std::string& why) {
  std::string dir = temp_dir();
  int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string name = dir + "/quorvanix-input-XXXXXX";
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    why = shown + ": cannot keep a copy to read it again in " + dir + ": " + std::strerror(errno);
    return -1;
  }
  ::unlink(name.c_str());
  return fd;
}

// The stream itself: standard input, or the path opened for reading, waiting for a
// writer. Blocking reads: a pipe's data comes when it comes.
int open_stream(const BatchInput& in, std::string& why) {
  int fd = in.path == "-" ? ::fcntl(0, F_DUPFD_CLOEXEC, 0) : -1;
  if (in.path != "-") {
    do fd = ::open(in.path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
  }
  if (fd < 0) {
    why = (in.path == "-" ? std::string("standard input") : in.path) + ": " + std::strerror(errno);
    return -1;
  }
  if (int fl = fcntl(fd, F_GETFL); fl >= 0 && (fl & O_NONBLOCK))
    fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

int write_whole(int fd, const uint8_t* data, size_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, data, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    data += n;
    count -= static_cast<size_t>(n);
  }
  return 0;
}

// Reads the stream to its end into a nameless temporary file.
bool fill_spool(BatchInput& in, std::string& why) {
  const std::string shown = in.path == "-" ? "standard input" : in.path;
  int src = open_stream(in, why);
  if (src < 0) return false;
  int copy = nameless_temp_file(shown, why);
  if (copy < 0) {
    ::close(src);
    return false;
  }
  static uint8_t block[kCopyBlock];
  uint64_t kept = 0;
  bool noticed = false;
  for (;;) {
    ssize_t n = ::read(src, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = shown + ": " + std::strerror(errno);
      break;
    }
    if (n == 0) {
      in.fd = copy;
      in.filled = true;
      ::close(src);
      return true;
    }
    if (int err = write_whole(copy, block, static_cast<size_t>(n))) {
      why = shown + ": cannot keep a copy to read it again: " + std::strerror(err);
      break;
    }
    kept += static_cast<uint64_t>(n);
    if (!noticed && kept >= kSpoolNotice) {
      noticed = true;
      say_on_stderr(shown + " is read more than once: keeping it in a temporary file (" +
                    std::to_string(kept >> 20) + " MiB so far)");
    }
  }
  ::close(src);
  ::close(copy);
  return false;
}

}  // namespace

BatchInput classify_input(const std::string& path, bool read_once) {
  BatchInput in;
  in.path = path;
  struct stat st {};
  bool stdin_named = path == "-";
  int rc = stdin_named ? ::fstat(0, &st) : ::stat(path.c_str(), &st);
  if (rc != 0 && stdin_named) {
    in.kind = BatchInput::Kind::stream;  // its open then says what is wrong
    return in;
  }
  if (rc != 0 || S_ISDIR(st.st_mode)) return in;  // the open then says what is wrong
  if (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode)) {
    if (!stdin_named) return in;
    // Standard input from a file: read where it stands, as often as needed.
    in.kind = BatchInput::Kind::spool;
    in.fd = ::fcntl(0, F_DUPFD_CLOEXEC, 0);
    off_t at = ::lseek(0, 0, SEEK_CUR);
    in.base = at > 0 ? static_cast<uint64_t>(at) : 0;
    in.filled = in.fd >= 0;
    return in;
  }
  in.kind = read_once ? BatchInput::Kind::stream : BatchInput::Kind::spool;
  return in;
}

void release_input(BatchInput& in) {
  if (in.fd >= 0) ::close(in.fd);
  in.fd = -1;
  in.filled = false;
}

int open_input(BatchInput& in, bool& positional, uint64_t& base, std::string& why) {
  positional = false;
  base = 0;
  switch (in.kind) {
    case BatchInput::Kind::path: {
      int fd = ::open(in.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      struct stat st {};
      if (fd >= 0 && (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EISDIR;
      }
      if (fd < 0) {
        why = in.path + ": " + std::strerror(errno);
        return -1;
      }
      // A plain file is read without blocking: one with no data now is at its end.
      if (!S_ISREG(st.st_mode))
        if (int fl = fcntl(fd, F_GETFL); fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
      return fd;
    }
    case BatchInput::Kind::stream:
      // Every open reads on from where the last one stopped: the job reads it once.
      if (in.fd < 0 && (in.fd = open_stream(in, why)) < 0) return -1;
      break;
    case BatchInput::Kind::spool:
      if (!in.filled && !fill_spool(in, why)) return -1;
      positional = true;
      base = in.base;
      break;
  }
  int fd = ::fcntl(in.fd, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) why = in.path + ": " + std::strerror(errno);
  return fd;
}

}  // namespace qv
