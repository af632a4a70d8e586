// The host calls behind copying and moving (see posix_copy.h).
#include "host/dos/posix_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "host/dos.h"
#include "host/posix_fs.h"

namespace qv::posix {

namespace {

bool full_disk(int err) { return err == ENOSPC || err == EDQUOT || err == EFBIG; }

// Through a buffer: exact about which side failed.
int copy_through_buffer(int in, int out, uint32_t count, uint32_t& copied, bool& full) {
  static uint8_t buf[1 << 17];
  while (copied < count) {
    uint32_t want = count - copied;
    if (want > sizeof buf) want = sizeof buf;
    ssize_t n = ::read(in, buf, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return dos_error::read_fault;  // whatever the reason, the source's
    if (n == 0) return dos_error::ok;
    uint32_t put = 0;
    if (int err = write_fd(out, buf, static_cast<uint32_t>(n), put)) return err;
    copied += put;
    if (put < static_cast<uint32_t>(n)) {
      full = true;
      return dos_error::ok;
    }
  }
  return dos_error::ok;
}

}  // namespace

int identity_of(const std::string& path, uint64_t& device, uint64_t& inode) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return dos_error(errno, false);
  device = st.st_dev;
  inode = st.st_ino;
  return dos_error::ok;
}

int identity_of_fd(int fd, uint64_t& device, uint64_t& inode) {
  struct stat st;
  if (fstat(fd, &st) != 0) return dos_error(errno, false);
  device = st.st_dev;
  inode = st.st_ino;
  return dos_error::ok;
}

namespace {

std::string temp_pattern(const std::string& dir) {
  return dir + (dir.back() == '/' ? "" : "/") + ".qv-copy-XXXXXX";
}

}  // namespace

int create_temp_in(const std::string& dir, std::string& path, int& fd) {
  path.clear();
  // Unnamed, nothing is left behind whatever ends the program, SIGKILL included.
  int f = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (f >= 0) {
    fd = f;
    return dos_error::ok;
  }
  path = temp_pattern(dir);
  f = mkostemp(path.data(), O_CLOEXEC);
  if (f < 0) {
    path.clear();
    return dos_error(errno, true);
  }
  fd = f;
  return dos_error::ok;
}

int name_temp(int fd, const std::string& dir, std::string& path) {
  const std::string proc = "/proc/self/fd/" + std::to_string(fd);
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int tries = 0; tries < 100; ++tries) {
    path = temp_pattern(dir);
    uint8_t r[6] = {};
    if (getrandom(r, sizeof r, 0) != static_cast<ssize_t>(sizeof r)) {
      uint64_t t = static_cast<uint64_t>(clock_ns()) + static_cast<uint64_t>(tries) * 7919;
      for (uint8_t& b : r) b = static_cast<uint8_t>(t >>= 5);
    }
    for (size_t i = 0; i < sizeof r; ++i) path[path.size() - 6 + i] = kChars[r[i] % 62];
    if (linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
        linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0)
      return dos_error::ok;
    if (errno != EEXIST) break;
  }
  int err = dos_error(errno, true);
  path.clear();
  return err;
}

int copy_range(int in, int out, uint32_t count, uint32_t& copied, bool& full) {
  copied = 0;
  full = false;
  while (copied < count) {
    ssize_t n = copy_file_range(in, nullptr, out, nullptr, count - copied, 0);
    if (n > 0) {
      copied += static_cast<uint32_t>(n);
      continue;
    }
    if (n == 0) return dos_error::ok;  // the end of the source
    if (errno == EINTR) continue;
    if (full_disk(errno)) {
      full = true;
      return dos_error::ok;
    }
    // Any other failure: the plain loop tells which side it was (a source that cannot
    // be read, such as a kernel file, or the destination).
    break;
  }
  return copy_through_buffer(in, out, count, copied, full);
}

int copy_mode_and_time(int in, int out, bool keep_time) {
  struct stat st;
  if (fstat(in, &st) != 0) return dos_error(errno, false);
  // Ownership is not kept, so neither are the set-id bits that only mean something with it.
  if (fchmod(out, (st.st_mode & 0777) | 0200) != 0) return dos_error(errno, false);
  if (!keep_time) return dos_error::ok;
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  return futimens(out, times) == 0 ? dos_error::ok : dos_error(errno, false);
}

int replace_entry(const std::string& from, const std::string& to) {
  struct stat st;
  if (lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return dos_error::access_denied;
  if (::rename(from.c_str(), to.c_str()) == 0) return dos_error::ok;
  return dos_error(errno, true);
}

}  // namespace qv::posix
