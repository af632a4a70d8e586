// Reading and atomically replacing the configuration file (see config_file.h).
#include "host/config_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "host/dos.h"
#include "host/posix_fs.h"

namespace qv {
namespace {

int save_error(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EIO:
      return dos_error::write_fault;
    default:
      return posix::dos_error(err, true);
  }
}

// mkdir -p; the directories made are the user's own.
int make_parents(const std::string& dir) {
  if (dir.empty()) return 0;
  struct stat st;
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  size_t cut = dir.find_last_of('/');
  if (cut != std::string::npos && cut > 0)
    if (int err = make_parents(dir.substr(0, cut))) return err;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

int write_all(int fd, const uint8_t* data, size_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, data, count);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    data += n;
    count -= static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace

int host_load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got) {
  got = 0;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return posix::dos_error(errno, false);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return dos_error::access_denied;
  }
  int err = 0;
  while (got < cap) {
    ssize_t n = ::read(fd, buf + got, cap - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = dos_error::read_fault;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return err;
}

int host_save_config(const std::string& path, const uint8_t* data, size_t count) {
  // Write beside the real file, so a configuration kept behind a link stays a link.
  std::string target = path;
  struct stat st;
  bool existed = lstat(path.c_str(), &st) == 0;
  if (existed && S_ISLNK(st.st_mode)) target = posix::real_path(path);
  size_t cut = target.find_last_of('/');
  std::string dir = cut == std::string::npos ? "." : (cut == 0 ? "/" : target.substr(0, cut));
  if (int err = make_parents(dir)) return save_error(err);
  std::string tmp = target + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return save_error(errno);
  mode_t mode = 0644;
  if (stat(target.c_str(), &st) == 0) mode = st.st_mode & 07777;  // keep the old file's mode
  int err = write_all(fd, data, count);
  if (!err && fchmod(fd, mode) != 0) err = errno;
  if (!err && fsync(fd) != 0) err = errno;
  if (::close(fd) != 0 && !err) err = errno;
  if (!err && ::rename(tmp.c_str(), target.c_str()) != 0) err = errno;
  if (err) {
    unlink(tmp.c_str());
    return save_error(err);
  }
  // Make the rename itself last.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    ::close(dfd);
  }
  return dos_error::ok;
}

}  // namespace qv
