// The host file system calls of the DOS file layer (see posix_fs.h).
#include "host/posix_fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unordered_map>

#include "host/dos.h"

namespace qv::posix {

// Carries out file and directory operations on host paths and returns DOS error codes in place of
// errno. In dos_error the path flag decides whether ENOENT means a missing path or a missing file,
// and otherwise answers for an errno outside the table. Both open_file and create_file end in
// finish_open, which hands out descriptors of regular files only; these then go to the read,
// write, seek and time calls and last to close_fd. The table of read-only mounts is the one thing
// kept between calls.
int dos_error(int err, bool path, int otherwise) {
  switch (err) {
    case 0:
      return dos_error::ok;
    case ENOENT:
      return path ? dos_error::path_not_found : dos_error::file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return dos_error::path_not_found;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
    case ENOSPC:
    case EDQUOT:
      return dos_error::access_denied;
    case EBADF:
      return dos_error::invalid_handle;
    case EMFILE:
    case ENFILE:
      return dos_error::too_many_open_files;
    case EROFS:
      return dos_error::write_protect;
    case EXDEV:
      return dos_error::not_same_device;
    case EIO:
      return dos_error::general_failure;
    default:
      return otherwise;
  }
}

namespace {

// One integer makes two times comparable at full precision: 2 s and 5 ns give 2000000005.
int64_t ns(const struct timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// True when the file system holding dev is mounted read-only (asked once per device).
bool read_only_mount(dev_t dev, const std::string& path) {
  static std::unordered_map<dev_t, bool> known;
  auto it = known.find(dev);
  if (it != known.end()) return it->second;
  struct statvfs vfs;
  // A statvfs that fails counts as not read-only, which leaves the decision to the permission
  // bits.
  bool ro = statvfs(path.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY);
  // Keeps the table small: once it holds more than 64 devices it is emptied and filled again as
  // they are asked for.
  if (known.size() > 64) known.clear();
  known[dev] = ro;
  return ro;
}

// Whether the user may write the entry. Read-only when no write bit is set (so a chmod
// shows even for root), on a read-only mount, or when access says so. The owner's
// bits decide for the owner, which spares a call per entry in big directories.
bool writable(const std::string& path, const struct stat& st) {
  if ((st.st_mode & 0222) == 0 || read_only_mount(st.st_dev, path)) return false;
  uid_t me = geteuid();
  // Root gets this far only if some write bit is set, whichever class of user it is for.
  if (me == 0) return true;
  if (st.st_uid == me) return (st.st_mode & 0200) != 0;
  return access(path.c_str(), W_OK) == 0;
}

// st must describe the same path, because writable may go back to the path with access.
// Directories and special entries report size 0.
EntryInfo info_from(const std::string& path, const struct stat& st) {
  EntryInfo info;
  info.is_dir = S_ISDIR(st.st_mode);
  info.is_regular = S_ISREG(st.st_mode);
  info.special = !info.is_dir && !info.is_regular;
  info.writable = writable(path, st);
  info.size = info.is_regular ? static_cast<uint64_t>(st.st_size) : 0;
  info.mtime = st.st_mtime;
  return info;
}

// No open blocks. A file opened to read only never blocks a read either: a file with no
// data now (a kernel message queue, say) is at its end (see read_fd). Files opened to
// write block as usual.
int finish_open(int fd, int& out, bool reads_only) {
  struct stat st;
  // Takes over fd: it is closed on refusal and handed out otherwise. The type is tested on the
  // open descriptor because the name may have come to mean another file since the caller's stat.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return dos_error::access_denied;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags >= 0 && !reads_only) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  out = fd;
  return dos_error::ok;
}

}  // namespace

int stat_entry(const std::string& path, EntryInfo& info) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    info = info_from(path, st);
    return dos_error::ok;
  }
  // Saved at once, as the lstat below overwrites errno and the caller should learn why the first
  // call failed.
  int err = errno;
  if (lstat(path.c_str(), &st) == 0) {  // a dangling link
    info = EntryInfo{};
    info.is_regular = true;
    info.mtime = st.st_mtime;
    return dos_error::ok;
  }
  return dos_error(err, false);
}

// Device and inode show when another directory has taken the name; the two times show a change
// within the same one.
int dir_stamp(const std::string& dir, DirStamp& stamp) {
  struct stat st;
  if (stat(dir.c_str(), &st) != 0) return dos_error(errno, true);
  if (!S_ISDIR(st.st_mode)) return dos_error::path_not_found;
  stamp.dev = st.st_dev;
  stamp.ino = st.st_ino;
  stamp.mtime_ns = ns(st.st_mtim);
  stamp.ctime_ns = ns(st.st_ctim);
  return dos_error::ok;
}

namespace {

EntryKind kind_of(unsigned char d_type) {
  if (d_type == DT_DIR) return EntryKind::directory;
  // The directory entry does not say what a link points to, and some file systems give no type at
  // all, so both are left for a later stat.
  if (d_type == DT_LNK || d_type == DT_UNKNOWN) return EntryKind::unknown;
  return EntryKind::other;
}

}  // namespace

// The name passed to take lives in readdir's buffer and may be overwritten by the next read, so
// take must copy what it wants to keep.
int list_entries(const std::string& dir, const std::function<void(const char*, EntryKind)>& take) {
  DIR* d = opendir(dir.c_str());
  if (!d) return dos_error(errno, true);
  for (;;) {
    errno = 0;  // take may leave errno set; only readdir's own counts
    struct dirent* e = readdir(d);
    if (!e) break;
    const char* n = e->d_name;
    if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0))) continue;
    take(n, kind_of(e->d_type));
  }
  // A null from readdir means either the end or a failure, and only errno tells them apart. It is
  // read before closedir can change it.
  int err = errno;
  closedir(d);
  return err ? dos_error(err, true) : dos_error::ok;
}

// Looks at the entry itself, so a dangling link counts as existing and rename_entry will not
// replace it.
bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// Read permission gives the names and search permission is needed to reach the entries, so both
// are asked for.
bool can_list(const std::string& dir) { return access(dir.c_str(), R_OK | X_OK) == 0; }

int open_file(const std::string& path, int mode, int& fd) {
  static const int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  if (mode < 0 || mode > 2) return dos_error::invalid_access;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return dos_error(errno, false);
  // Tested before the open, since merely opening a device can have an effect.
  if (!S_ISREG(st.st_mode)) return dos_error::access_denied;
  // Needed for root, whom the host would let write to a file with no write bits.
  if (mode != 0 && (st.st_mode & 0222) == 0) return dos_error::access_denied;
  // O_NONBLOCK keeps the open from waiting if the name has become a pipe, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  int f = ::open(path.c_str(), kFlags[mode] | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (f < 0) return dos_error(errno, false);
  return finish_open(f, fd, mode == 0);
}

int create_file(const std::string& path, bool read_only, int& fd) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0) {
    // Has to come before the open, because O_TRUNC empties an existing file at once.
    if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return dos_error::access_denied;
  }
  int f =
      ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  // A missing file would have been created, so ENOENT here means a missing directory and is
  // reported as a path error.
  if (f < 0) return dos_error(errno, true);
  int err = finish_open(f, fd, false);
  // The host checks permissions when a file is opened, so this descriptor can still write after
  // the write bits are gone.
  if (!err && read_only && fstat(fd, &st) == 0) fchmod(fd, st.st_mode & ~0222);
  return err;
}

// A short read is not taken as the end; the loop goes on until count bytes, no data or an error.
// With ok, got below count means the end was reached.
int read_fd(int fd, uint8_t* buf, uint32_t count, uint32_t& got) {
  got = 0;
  while (got < count) {
    ssize_t n = ::read(fd, buf + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;  // no data now: the end
    if (n < 0) return errno == EIO ? dos_error::read_fault : dos_error(errno, false);
    if (n == 0) break;
    got += static_cast<uint32_t>(n);
  }
  return dos_error::ok;
}

// A full disk is not an error code here: the result is ok with written below count, so the caller
// must compare the two.
int write_fd(int fd, const uint8_t* buf, uint32_t count, uint32_t& written) {
  written = 0;
  while (written < count) {
    ssize_t n = ::write(fd, buf + written, count - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) break;  // disk full
    if (n < 0) return errno == EIO ? dos_error::write_fault : dos_error(errno, false);
    if (n == 0) break;
    written += static_cast<uint32_t>(n);
  }
  return dos_error::ok;
}

int seek_fd(int fd, int origin, int64_t offset, uint64_t& position) {
  static const int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < 0 || origin > 2) return dos_error::invalid_function;
  off_t r = lseek(fd, static_cast<off_t>(offset), kWhence[origin]);
  // EINVAL is what a position before the start of the file gives, such as offset -1 from origin 0.
  // position is set only on success.
  if (r < 0) return errno == EINVAL ? dos_error::invalid_function : dos_error(errno, false);
  position = static_cast<uint64_t>(r);
  return dos_error::ok;
}

int close_fd(int fd) {
  // On Linux the descriptor is already released when close reports EINTR, so it counts as closed;
  // a second close could hit a descriptor opened since.
  return ::close(fd) == 0 || errno == EINTR ? dos_error::ok : dos_error::write_fault;
}

int file_mtime(int fd, time_t& t) {
  struct stat st;
  if (fstat(fd, &st) != 0) return dos_error(errno, false);
  t = st.st_mtime;
  return dos_error::ok;
}

int set_file_mtime(int fd, time_t t) {
  // The first entry is the access time, which UTIME_OMIT leaves alone; the second is the new
  // modification time in whole seconds.
  struct timespec times[2] = {{0, UTIME_OMIT}, {t, 0}};
  return futimens(fd, times) == 0 ? dos_error::ok : dos_error(errno, false);
}

// The host's unlink goes by the directory's permissions, not the file's, so a read-only file has
// to be refused here.
int remove_file(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return dos_error(errno, false);
  if (S_ISDIR(st.st_mode)) return dos_error::access_denied;
  // Read-only by the same rule as the attribute shows; a link goes as a link.
  if (S_ISREG(st.st_mode) && !writable(path, st)) return dos_error::access_denied;
  return unlink(path.c_str()) == 0 ? dos_error::ok : dos_error(errno, false);
}

int rename_entry(const std::string& from, const std::string& to) {
  // With RENAME_NOREPLACE the kernel checks and renames in one step; an existing target gives
  // EEXIST, which becomes access_denied.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return dos_error::ok;
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {  // a file system without the no-replace rename
    if (exists(to)) return dos_error::access_denied;
    if (::rename(from.c_str(), to.c_str()) == 0) return dos_error::ok;
    err = errno;
  }
  // Another file system is not_same_device: moving there is a copy, with the copy's
  // room check, notices and care, never a silent one here.
  return dos_error(err, true);
}

int make_dir(const std::string& path) {
  return mkdir(path.c_str(), 0777) == 0 ? dos_error::ok : dos_error(errno, true);
}

int remove_dir(const std::string& path) {
  // A link to a directory goes as a link; its target and what it holds stay.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    return unlink(path.c_str()) == 0 ? dos_error::ok : dos_error(errno, true);
  // A directory that still holds entries is refused by the host, and ENOTEMPTY becomes
  // access_denied.
  return rmdir(path.c_str()) == 0 ? dos_error::ok : dos_error(errno, true);
}

int set_read_only(const std::string& path, bool read_only) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return dos_error(errno, false);
  if (S_ISDIR(st.st_mode)) return dos_error::ok;  // directories keep their permissions
  // Setting clears every write bit, clearing gives back only the owner's: 0666 becomes 0444, then
  // 0644.
  mode_t mode = read_only ? (st.st_mode & ~0222) : (st.st_mode | 0200);
  // Skips a chmod that would change nothing, which the host could refuse for a file of another
  // owner.
  if ((mode & 07777) == (st.st_mode & 07777)) return dos_error::ok;
  return chmod(path.c_str(), mode & 07777) == 0 ? dos_error::ok : dos_error(errno, false);
}

int free_bytes(const std::string& dir, uint64_t& bytes) {
  struct statvfs vfs;
  if (statvfs(dir.c_str(), &vfs) != 0) return dos_error(errno, true);
  // f_bavail leaves out blocks reserved for root and counts in units of f_frsize: 1000 blocks of
  // 4096 give 4096000 bytes.
  bytes = static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
  return dos_error::ok;
}

// Uses the real-time clock, which counts from the same epoch as file times, so the result can be
// compared with a DirStamp.
int64_t clock_ns() {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return ns(t);
}

std::string working_directory() {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) return "/";
  std::string r = cwd;
  free(cwd);
  return r;
}

// An empty result means no problem was found. Apart from a path that is too long, a failure to
// open dir is not reported here.
std::string start_directory_problem(const std::string& dir) {
  char* cwd = getcwd(nullptr, 0);
  int err = cwd ? 0 : errno;
  free(cwd);
  // PATH_MAX counts the ending null, so a path of exactly that many bytes is already too long, and
  // the message gives one less.
  if (err == ENAMETOOLONG || dir.size() >= PATH_MAX)
    return "the current directory's path is longer than this system takes (" +
           std::to_string(PATH_MAX - 1) + " bytes): start in a directory nearer the root";
  if (err) return std::string("cannot tell the current directory: ") + std::strerror(err);
  DIR* d = opendir(dir.c_str());
  if (!d && errno == ENAMETOOLONG)
    return "the current directory's path (" + std::to_string(dir.size()) +
           " bytes) is longer than this system takes: start in a directory nearer the root";
  if (d) closedir(d);
  return {};
}

std::string real_path(const std::string& path) {
  char* r = realpath(path.c_str(), nullptr);
  // A path that cannot be resolved, such as one that does not exist, comes back as given.
  if (!r) return path;
  std::string s = r;
  free(r);
  return s;
}

}  // namespace qv::posix
