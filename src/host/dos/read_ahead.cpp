// The read-ahead buffer of a file handle.
#include "host/dos/read_ahead.h"

#include <cstring>

#include "host/posix_fs.h"

namespace qv {

int ReadAhead::read(int fd, uint8_t* buf, uint32_t count, uint32_t& got) {
  got = 0;
  while (got < count) {
    if (pos_ == end_) {
      pos_ = end_ = 0;
      if (count - got >= kSize) {
        // A large read gains nothing from the buffer.
        uint32_t n = 0;
        int err = posix::read_fd(fd, buf + got, count - got, n);
        got += n;
        return got > 0 ? 0 : err;
      }
      if (!buf_) buf_ = std::make_unique<uint8_t[]>(kSize);
      uint32_t n = 0;
      int err = posix::read_fd(fd, buf_.get(), kSize, n);
      // What was read before a failure is handed out; the failure shows at the next call.
      if (err) return got > 0 ? 0 : err;
      if (n == 0) return 0;  // the end of the file
      end_ = n;
    }
    uint32_t n = end_ - pos_ < count - got ? end_ - pos_ : count - got;
    std::memcpy(buf + got, buf_.get() + pos_, n);
    pos_ += n;
    got += n;
  }
  return 0;
}

int ReadAhead::give_back(int fd) {
  if (pos_ == end_) return 0;
  uint64_t at = 0;
  int err = posix::seek_fd(fd, 1, -static_cast<int64_t>(end_ - pos_), at);
  pos_ = end_ = 0;
  return err;
}

}  // namespace qv
