// Back ends on plain descriptors: device nodes, append-only files, the null device and
// standard output.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/devices/device_backends.h"
#include "host/posix_fs.h"

namespace qv {

namespace {

constexpr int kDeviceTimeoutMs = 20000;  // a printer that takes nothing for this long is not ready

int dos_code_for(int e) { return posix::dos_error(e, false, dos_error::write_fault); }

std::string what(const std::string& path, int e) { return path + ": " + std::strerror(e); }

// A device on a descriptor: writes wait for a slow device up to the timeout, and
// closing reports what close says.
class FdDevice : public HostDevice {
 public:
  explicit FdDevice(std::string path, int fd = -1) : fd_(fd), path_(std::move(path)) {}
  ~FdDevice() override { close(); }
  int write(const uint8_t* data, uint32_t count, uint32_t& written) override {
    std::string why;
    int rc = write_all(fd_, data, count, written, kDeviceTimeoutMs, why);
    return rc ? fail(rc, path_ + ": " + why) : 0;
  }
  int close() override {
    if (fd_ < 0) return 0;
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : fail(dos_error::write_fault, what(path_, errno));
  }

 protected:
  int fd_;
  std::string path_;
};

// A device node, opened at once so that a missing printer is found before the job.
using NodeDevice = FdDevice;

// A file appended to; created by the first write only, so that opening and closing it
// with nothing written (as start-up does) leaves no empty file behind.
class AppendFile : public FdDevice {
 public:
  explicit AppendFile(std::string path) : FdDevice(std::move(path)) {}
  int write(const uint8_t* data, uint32_t count, uint32_t& written) override {
    written = 0;
    if (fd_ < 0) {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
      if (fd_ < 0) return fail(dos_code_for(errno), what(path_, errno));
    }
    return FdDevice::write(data, count, written);
  }
};

class NullDevice : public HostDevice {
 public:
  int write(const uint8_t*, uint32_t count, uint32_t& written) override {
    written = count;
    return 0;
  }
  int close() override { return 0; }
};

class DescriptorDevice : public HostDevice {
 public:
  DescriptorDevice(int fd, std::string label) : fd_(fd), label_(std::move(label)) {}
  int write(const uint8_t* data, uint32_t count, uint32_t& written) override {
    std::string why;
    int rc = write_all(fd_, data, count, written, -1, why);
    return rc ? fail(rc, label_ + ": " + why) : 0;
  }
  int close() override { return 0; }

 private:
  int fd_;
  std::string label_;
};

}  // namespace

int write_all(int fd, const uint8_t* data, uint32_t count, uint32_t& written, int timeout_ms,
              std::string& why) {
  written = 0;
  while (written < count) {
    ssize_t n = ::write(fd, data + written, count - written);
    if (n > 0) {
      written += static_cast<uint32_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd pfd{fd, POLLOUT, 0};
      int r = ::poll(&pfd, 1, timeout_ms);
      if (r > 0 || (r < 0 && errno == EINTR)) continue;
      why = "the device took nothing for " + std::to_string(timeout_ms / 1000) + " s";
      return dos_error::not_ready;
    }
    why = n == 0 ? "the device took no bytes" : std::strerror(errno);
    return n < 0 ? dos_code_for(errno) : dos_error::write_fault;
  }
  return 0;
}

std::unique_ptr<HostDevice> open_node_device(const std::string& path, int& err, std::string& why) {
  // Non-blocking, so that neither the open nor a stalled printer can hang the program.
  int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_APPEND);
  if (fd < 0) {
    err = dos_code_for(errno);
    why = what(path, errno);
    return nullptr;
  }
  err = 0;
  return std::make_unique<NodeDevice>(path, fd);
}

bool writable_path(const std::string& path, int& err, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode) || ::access(path.c_str(), W_OK) != 0) {
      err = dos_error::access_denied;
      why = what(path, S_ISDIR(st.st_mode) ? EISDIR : errno);
      return false;
    }
  } else {
    std::string dir = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
    if (dir.empty()) dir = "/";
    if (::access(dir.c_str(), W_OK) != 0) {
      err = errno == ENOENT ? dos_error::path_not_found : dos_code_for(errno);
      why = what(path, errno);
      return false;
    }
  }
  err = 0;
  return true;
}

std::unique_ptr<HostDevice> open_append_file(const std::string& path, int& err, std::string& why) {
  if (!writable_path(path, err, why)) return nullptr;
  return std::make_unique<AppendFile>(path);
}

std::unique_ptr<HostDevice> make_null_device() { return std::make_unique<NullDevice>(); }

std::unique_ptr<HostDevice> make_descriptor_device(int fd, const std::string& label) {
  return std::make_unique<DescriptorDevice>(fd, label);
}

}  // namespace qv
