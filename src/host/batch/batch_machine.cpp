// The command line's machine and its DOS services; see batch_machine.h.
#include "host/batch/batch_machine.h"
#include "host/posix_fs.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "host/config_file.h"
#include "host/dos_time.h"
#include "host/source_date.h"

namespace qv {

namespace {

int dos_code_for(int e) { return posix::dos_error(e, false, dos_error::read_fault); }

}  // namespace

// Every handle's descriptor is either its own open or a duplicate of the route's, so closing the
// handles does not close the inputs; both loops are needed.
BatchDos::~BatchDos() {
  for (auto& [h, own] : own_)
    if (own.fd >= 0) ::close(own.fd);
  for (auto& [name, input] : routes_) release_input(input);
}

// Naming the same path again keeps the existing input, even when read_once differs, because a
// stream already partly read could not be started over. A different path releases the old input
// first, since BatchInput has no destructor to close its descriptor; handles already open on it
// hold their own descriptors and go on working.
void BatchDos::route(const std::string& name, const std::string& path, bool read_once) {
  auto it = routes_.find(name);
  if (it != routes_.end()) {
    if (it->second.path == path) return;  // the same input: a stream reads on
    release_input(it->second);
  }
  routes_[name] = classify_input(path, read_once);
}

// Gives the lowest free number from kFirstOwnHandle up, so a closed handle's number is used again:
// with 200 and 202 open the next is 201. Nothing is reserved here; the caller must put its entry
// into own_ before asking again.
uint16_t BatchDos::next_handle() {
  uint16_t h = kFirstOwnHandle;
  while (owns(h)) ++h;
  return h;
}

uint16_t BatchDos::adopt(std::unique_ptr<HostDevice> device) {
  uint16_t h = next_handle();
  own_[h].device = std::move(device);
  own_[h].buffer = std::make_unique<uint8_t[]>(kBufferSize);
  return h;
}

// Sends the gathered bytes in one write. The buffer counts as empty afterwards even on failure, so
// lost bytes are not sent a second time; output_failed_ stays set to remember the loss.
int BatchDos::flush_device(Own& own) {
  if (own.end == 0) return 0;
  uint32_t written = 0;
  int rc = own.device->write(own.buffer.get(), static_cast<uint32_t>(own.end), written);
  own.end = 0;
  if (rc) {
    last_error_ = own.device->error_text();
    output_failed_ = true;
  }
  return rc;
}

int BatchDos::flush_while_idle(int fd) {
  pollfd ready{fd, POLLIN, 0};
  // The zero timeout makes this a question, not a wait. Only a result of 0, nothing ready, leads
  // to the flushes below.
  if (::poll(&ready, 1, 0) != 0) return 0;  // bytes (or the end, or an error) to read now
  for (auto& [handle, own] : own_) {
    if (!own.device) continue;
    if (int rc = flush_device(own)) return rc;
    if (int rc = own.device->flush()) {
      last_error_ = own.device->error_text();
      output_failed_ = true;
      return rc;
    }
  }
  return 0;
}

int BatchDos::open(const char* name, uint8_t mode, uint16_t& handle) {
  auto it = routes_.find(name);
  if (it == routes_.end()) return inner_->open(name, mode, handle);
  if (mode != 0) return dos_error::access_denied;  // routed files are inputs
  bool positional = false;
  uint64_t base = 0;
  std::string why;
  int fd = open_input(it->second, positional, base, why);
  if (fd < 0) {
    // Saved before the string assignment, which may itself change errno.
    int e = errno;
    last_error_ = why;
    return dos_code_for(e);
  }
  handle = next_handle();
  Own& own = own_[handle];
  own.fd = fd;
  own.path = it->second.path == "-" ? "standard input" : it->second.path;
  own.positional = positional;
  own.base = own.offset = base;
  own.buffer = std::make_unique<uint8_t[]>(kBufferSize);
  return 0;
}

int BatchDos::close(uint16_t handle) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->close(handle);
  // The first failure is the one returned: an error from the flush is not replaced by one from the
  // device's own close. The entry goes in either case, so the handle is invalid afterwards even
  // when an error is returned.
  int rc = 0;
  if (it->second.fd >= 0) ::close(it->second.fd);
  if (it->second.device) {
    rc = flush_device(it->second);
    int closed = it->second.device->close();
    if (closed && !rc) {
      rc = closed;
      last_error_ = it->second.device->error_text();
    }
    if (!it->second.device->job_notice().empty()) last_notice_ = it->second.device->job_notice();
  }
  own_.erase(it);
  return rc;
}

// Serves the engine's small reads from the buffer and refills it only once it is used up, so a
// call can give fewer bytes than asked before the end: with 100 left and 512 wanted, got is 100.
// Zero bytes for a nonzero count means the end.
int BatchDos::read(uint16_t handle, uint8_t* buf, uint32_t count, uint32_t& got) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->read(handle, buf, count, got);
  got = 0;
  Own& own = it->second;
  if (own.fd < 0) return dos_error::access_denied;
  if (own.start == own.end) {
    own.start = own.end = 0;
    if (!own.positional)
      if (int rc = flush_while_idle(own.fd)) return rc;
    for (;;) {
      // Duplicated descriptors share one file position, so a kept copy is read with pread at this
      // handle's own offset; a plain read would move the other opens along.
      ssize_t n = own.positional ? ::pread(own.fd, own.buffer.get(), kBufferSize,
                                           static_cast<off_t>(own.offset))
                                 : ::read(own.fd, own.buffer.get(), kBufferSize);
      // A non-blocking file with no data now returns -1 here and is treated as being at its end,
      // with an empty buffer and no error.
      if (n >= 0 || errno == EAGAIN || errno == EWOULDBLOCK) {
        own.end = n > 0 ? static_cast<size_t>(n) : 0;
        // The offset runs ahead of the reader: it marks the end of what was buffered, not of what
        // was handed out.
        own.offset += own.end;
        break;
      }
      if (errno != EINTR) {
        last_error_ = own.path + ": " + std::strerror(errno);
        return dos_error::read_fault;
      }
    }
  }
  size_t n = own.end - own.start < count ? own.end - own.start : count;
  std::memcpy(buf, own.buffer.get() + own.start, n);
  own.start += n;
  got = static_cast<uint32_t>(n);
  return 0;
}

int BatchDos::write(uint16_t handle, const uint8_t* buf, uint32_t count, uint32_t& written) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->write(handle, buf, count, written);
  written = 0;
  Own& own = it->second;
  if (!own.device) return dos_error::access_denied;
  // A failure of gathered bytes shows at the write (or close) that sends them.
  if (own.end + count > kBufferSize) {
    // Earlier bytes must leave first to keep the output in order. With 65000 gathered and 1000
    // more to come, 66000 exceeds 65536, so the 65000 are sent and the 1000 start a new buffer.
    if (int rc = flush_device(own)) return rc;
  }
  // A block this large skips the buffer, which is empty by now: anything gathered would have
  // pushed the sum over the limit above.
  if (count >= kBufferSize) {
    int rc = own.device->write(buf, count, written);
    if (rc) {
      last_error_ = own.device->error_text();
      output_failed_ = true;
    }
    return rc;
  }
  std::memcpy(own.buffer.get() + own.end, buf, count);
  own.end += count;
  written = count;
  return 0;
}

int BatchDos::seek(uint16_t handle, uint8_t origin, int64_t offset, uint64_t& position) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->seek(handle, origin, offset, position);
  position = 0;
  if (it->second.device) return 0;  // a device has no position
  static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  Own& own = it->second;
  // The file's position is past what the buffer still holds.
  if (origin == 1) offset -= static_cast<int64_t>(own.end - own.start);
  if (own.positional) return seek_positional(own, origin, offset, position);
  // An origin above 2 counts from the start. On a pipe lseek fails, and the return below leaves
  // the buffer alone, so reading can go on where it was.
  off_t r = lseek(own.fd, offset, whence[origin > 2 ? 0 : origin]);
  if (r < 0) return dos_error::invalid_function;
  own.start = own.end = 0;
  position = static_cast<uint64_t>(r);
  return 0;
}

// A kept copy is shared by every open: each keeps its own position in it.
int BatchDos::seek_positional(Own& own, uint8_t origin, int64_t offset, uint64_t& position) {
  // Positions are counted from base, where the data starts, not from the start of the file. With
  // base 1000, seeking to 50 from the start sets offset 1050 and reports 50; a target below 1000
  // is refused. A target past the end is accepted, and the next read then finds no data.
  int64_t from = static_cast<int64_t>(own.base);
  if (origin == 1) from = static_cast<int64_t>(own.offset);
  if (origin == 2) {
    struct stat st {};
    if (fstat(own.fd, &st) != 0) return dos_error::invalid_function;
    from = static_cast<int64_t>(st.st_size);
  }
  int64_t to = from + offset;
  if (to < static_cast<int64_t>(own.base)) return dos_error::invalid_function;
  own.offset = static_cast<uint64_t>(to);
  own.start = own.end = 0;
  position = own.offset - own.base;
  return 0;
}

int BatchDos::get_attributes(const char* name, uint16_t& attr) {
  auto it = routes_.find(name);
  if (it == routes_.end()) return inner_->get_attributes(name, attr);
  struct stat st {};
  const std::string& path = it->second.path;
  if ((path == "-" ? ::fstat(0, &st) : ::stat(path.c_str(), &st)) != 0) return dos_code_for(errno);
  attr = S_ISDIR(st.st_mode) ? dos_attr::directory : dos_attr::archive;
  return 0;
}

// For a stream kept in a temporary file this is the time of the copy, not of the source. An
// adopted device has no descriptor and gives invalid_handle.
int BatchDos::get_file_time(uint16_t handle, uint16_t& time, uint16_t& date) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->get_file_time(handle, time, date);
  struct stat st {};
  if (it->second.fd < 0 || fstat(it->second.fd, &st) != 0) return dos_error::invalid_handle;
  dostime::pack(st.st_mtime, time, date);
  return 0;
}

bool BatchDos::reads_once(const char* name) {
  auto it = routes_.find(name);
  if (it == routes_.end()) return inner_->reads_once(name);
  // The kind found by classify_input decides, not the read_once passed to route: a regular file
  // named by path answers false either way.
  return it->second.kind == BatchInput::Kind::stream;
}

bool BatchDos::is_device(uint16_t handle) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->is_device(handle);
  return it->second.device != nullptr;
}

bool BatchDos::take_utf8(uint16_t handle) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->take_utf8(handle);
  return it->second.device && it->second.device->take_utf8();
}

void BatchDos::set_job_title(uint16_t handle, const std::string& title) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->set_job_title(handle, title);
  if (it->second.device) it->second.device->set_title(title);
}

void BatchDos::set_job_layout(uint16_t handle, const JobLayout& layout) {
  auto it = own_.find(handle);
  if (it == own_.end()) return inner_->set_job_layout(handle, layout);
  if (it->second.device) it->second.device->set_layout(layout);
}

BatchMachine::BatchMachine(const HostDosConfig& config)
    : dos_(std::make_unique<BatchDos>(make_host_dos(config))) {
  // Each cell is two bytes, the character and then its attribute.
  for (int i = 0; i < kVideoBytes; i += 2) {
    video_[i] = ' ';
    video_[i + 1] = 0x07;
  }
}

BatchMachine::~BatchMachine() = default;

DateTime BatchMachine::now() {
  // SOURCE_DATE_EPOCH fixes "now" for reproducible output; shown in local time (TZ).
  timeval tv{};
  gettimeofday(&tv, nullptr);
  long long ms = static_cast<long long>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
  long long fixed = 0;
  std::string why;
  if (source_date_epoch(fixed, why) == FixedTime::fixed) ms = fixed * 1000;
  // Skipped pauses are added even to a fixed date, so a loop that sleeps until a later time still
  // sees the clock move.
  ms += slept_ms_;
  time_t t = static_cast<time_t>(ms / 1000);
  // The part below a second, cut down to hundredths: 1234567 ms gives 1234 seconds and 56
  // hundredths.
  int hundredths = static_cast<int>(ms % 1000 / 10);
  struct tm tm {};
  localtime_r(&t, &tm);
  DateTime d{};
  d.year = static_cast<uint16_t>(tm.tm_year + 1900);
  d.month = static_cast<uint8_t>(tm.tm_mon + 1);
  d.day = static_cast<uint8_t>(tm.tm_mday);
  d.day_of_week = static_cast<uint8_t>(tm.tm_wday);
  d.hour = static_cast<uint8_t>(tm.tm_hour);
  d.minute = static_cast<uint8_t>(tm.tm_min);
  d.second = static_cast<uint8_t>(tm.tm_sec);
  d.hundredths = static_cast<uint8_t>(hundredths);
  return d;
}

// An unset variable and an empty one look the same to the caller.
std::string BatchMachine::env(const std::string& name) {
  const char* v = std::getenv(name.c_str());
  return v ? v : "";
}

int BatchMachine::load_config(const std::string& path, uint8_t* buf, size_t cap, size_t& got) {
  return host_load_config(path, buf, cap, got, &last_config_read_);
}

}  // namespace qv
