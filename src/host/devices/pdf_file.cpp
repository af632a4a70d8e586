// "pdf:/path/out.pdf": the job's pages as a PDF file. The pages go into a temporary file
// beside it as they are drawn, which takes the name when the job ends well; a failed job
// leaves whatever the name held before.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/devices/device_backends.h"
#include "host/devices/paper.h"
#include "host/devices/pdf_pages.h"

namespace qv {

namespace {

class PdfFile : public HostDevice {
 public:
  explicit PdfFile(std::string path) : path_(std::move(path)), paper_(locale_paper()) {}
  ~PdfFile() override { discard(); }

  void set_title(const std::string& title) override { title_ = title; }
  void set_layout(const JobLayout& layout) override { layout_ = layout; }
  bool take_utf8() override {
    text_ = PageText::utf8;  // every character reaches the page
    return true;
  }
  std::string describe() const override {
    return "PDF pages (" + paper_.name + ") into " + path_;
  }

  int write(const uint8_t* data, uint32_t count, uint32_t& written) override {
    written = 0;
    if (!pages_)
      pages_ = std::make_unique<PdfPages>(paper_, layout_, text_, title_,
                                          [this](const uint8_t* d, size_t n) { return put(d, n); });
    if (!pages_->write(data, count)) return failed();
    written = count;
    return 0;
  }

  int close() override {
    if (!pages_) return 0;
    if (!pages_->finish() || !send()) return failed();
    pages_.reset();
    if (fd_ < 0) return 0;  // no page: no file
    int rc = ::fsync(fd_) == 0 && ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    if (rc == 0 && ::rename(temp_.c_str(), path_.c_str()) != 0) rc = errno;
    if (rc != 0) {
      ::unlink(temp_.c_str());
      return fail(dos_error::write_fault, path_ + ": " + std::strerror(rc));
    }
    temp_.clear();
    return 0;
  }

 private:
  // The pages' bytes, gathered into writes of a useful size.
  bool put(const uint8_t* data, size_t count) {
    if (fd_ < 0 && !create()) return false;
    held_.append(reinterpret_cast<const char*>(data), count);
    return held_.size() < kWriteSize || send();
  }

  bool send() {
    const char* data = held_.data();
    size_t count = held_.size();
    while (count > 0) {
      ssize_t n = ::write(fd_, data, count);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        why_ = path_ + ": " + std::strerror(n < 0 ? errno : ENOSPC);
        held_.clear();
        return false;
      }
      data += n;
      count -= static_cast<size_t>(n);
    }
    held_.clear();
    return true;
  }
  static constexpr size_t kWriteSize = 64 * 1024;

  bool create() {
    size_t slash = path_.rfind('/');
    std::string dir = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    temp_ = dir + "." + base + ".XXXXXX";
    fd_ = ::mkstemp(temp_.data());
    if (fd_ < 0) {
      why_ = path_ + ": " + std::strerror(errno);
      temp_.clear();
      return false;
    }
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);  // as a file the user creates: mkstemp made it private
    return true;
  }

  // The failed job goes; a later write starts a fresh one.
  int failed() {
    std::string why = !why_.empty() ? why_ : pages_ ? pages_->error() : std::string();
    if (why.empty()) why = path_ + ": the PDF could not be written";
    pages_.reset();
    discard();
    why_.clear();
    return fail(dos_error::write_fault, why);
  }

  void discard() {
    held_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
  }

  std::string path_;
  Paper paper_;
  std::string title_;
  JobLayout layout_;
  PageText text_ = PageText::cp437;
  std::unique_ptr<PdfPages> pages_;
  int fd_ = -1;
  std::string held_;  // bytes not yet written
  std::string temp_;
  std::string why_;
};

}  // namespace

std::unique_ptr<HostDevice> open_pdf_file(const std::string& path, int& err, std::string& why) {
  if (!writable_path(path, err, why)) return nullptr;
  return std::make_unique<PdfFile>(path);
}

}  // namespace qv
