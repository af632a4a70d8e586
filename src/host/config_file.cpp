// Reading and atomically replacing the configuration file (see config_file.h).
#include "host/config_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

constexpr int kMaxLinks = 40;  // the kernel's own limit on a chain of links

std::string directory_of(const std::string& path) {
  size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? "." : (cut == 0 ? "/" : path.substr(0, cut));
}

// Where the link at PATH (lstat gave ST) points, a relative target taken from DIR, the
// directory that holds the link. false when it cannot be read whole.
bool link_target(const std::string& path, const struct stat& st, const std::string& dir,
                 std::string& out) {
  std::string to(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
  ssize_t n = readlink(path.c_str(), to.data(), to.size());
  if (n <= 0 || static_cast<size_t>(n) >= to.size()) return false;
  to.resize(static_cast<size_t>(n));
  out = to[0] == '/' ? to : dir + "/" + to;
  return true;
}

// A link on the way to the directory that lies in a directory others may write is
// followed only when it belongs to the user or to that directory's owner (the kernel's
// protected-symlink rule, here with or without the sticky bit): anyone else's link
// there could move the save into any directory of ours. Links the system keeps in its
// own directories pass. Each link's own target is checked the same way. 0 or a DOS error.
int check_directory_links(const std::string& dir, int depth = 0) {
  if (depth >= kMaxLinks) return dos_error::access_denied;
  std::string prefix = !dir.empty() && dir[0] == '/' ? "/" : "";
  for (size_t at = 0; at < dir.size();) {
    size_t end = dir.find('/', at);
    if (end == std::string::npos) end = dir.size();
    std::string part = dir.substr(at, end - at);
    at = end + 1;
    if (part.empty()) continue;
    std::string parent = prefix.empty() ? "." : prefix;
    prefix += (prefix.empty() || prefix.back() == '/' ? "" : "/") + part;
    struct stat link, in;
    if (lstat(prefix.c_str(), &link) != 0) return dos_error::ok;  // made later, as directories
    if (!S_ISLNK(link.st_mode)) continue;
    if (stat(parent.c_str(), &in) != 0) return dos_error::access_denied;
    bool shared = (in.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    if (shared && link.st_uid != geteuid() && link.st_uid != in.st_uid)
      return dos_error::access_denied;
    std::string to;
    if (!link_target(prefix, link, parent, to)) return dos_error::access_denied;
    if (int err = check_directory_links(to, depth + 1)) return err;
  }
  return dos_error::ok;
}

// Follows the links at the end of PATH into TARGET, but only links of the user the
// program runs as: a link someone else planted in a shared directory could point the
// save at any file of ours. The directories on the way are checked too. 0 or a DOS
// error code.
int own_link_target(const std::string& path, std::string& target) {
  target = path;
  for (int step = 0; step < kMaxLinks; ++step) {
    if (int err = check_directory_links(directory_of(target))) return err;
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return dos_error::ok;
    if (st.st_uid != geteuid()) return dos_error::access_denied;
    std::string to;
    if (!link_target(target, st, directory_of(target), to)) return dos_error::access_denied;
    target = to;
  }
  return dos_error::access_denied;
}

// A file that is there must be a plain file the user may write: one made read-only
// stays as it is.
int check_replaceable(const std::string& target, mode_t& mode) {
  struct stat st;
  if (stat(target.c_str(), &st) != 0) return errno == ENOENT ? 0 : errno;
  if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return EACCES;
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return errno;
  mode = st.st_mode & 07777;  // keep the old file's mode
  return 0;
}

}  // namespace

std::string host_user_home() {
  struct passwd pw;
  struct passwd* found = nullptr;
  std::string buf(16384, '\0');
  if (getpwuid_r(geteuid(), &pw, buf.data(), buf.size(), &found) != 0 || !found) return {};
  return found->pw_dir ? std::string(found->pw_dir) : std::string();
}

int host_load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got,
                     ConfigRead* read) {
  got = 0;
  ConfigRead ignored;
  ConfigRead& r = read ? *read : ignored;
  r = ConfigRead{};
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    r.why = std::strerror(errno);
    return posix::dos_error(errno, false);
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r.why = S_ISDIR(st.st_mode)    ? "a directory, not a file"
            : S_ISFIFO(st.st_mode) ? "a pipe, not a file"
                                   : "a device or other special file, not a file";
    ::close(fd);
    return dos_error::access_denied;
  }
  r.size = static_cast<int64_t>(st.st_size);
  int err = 0;
  while (got < cap) {
    ssize_t n = ::read(fd, buf + got, cap - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      err = dos_error::read_fault;
      r.why = std::strerror(errno);
    }
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return err;
}

int host_save_config(const std::string& path, const uint8_t* data, size_t count) {
  if (path.empty()) return dos_error::path_not_found;
  // Write beside the real file, so a configuration kept behind a link stays a link.
  std::string target;
  if (int err = own_link_target(path, target)) return err;
  std::string dir = directory_of(target);
  if (int err = make_parents(dir)) return save_error(err);
  mode_t mode = 0644;
  if (int err = check_replaceable(target, mode)) return save_error(err);
  std::string tmp = target + ".XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) return save_error(errno);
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
