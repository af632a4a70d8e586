// Large host reads under the small ones of the DOS layer's callers.
#pragma once

#include <cstdint>
#include <memory>

namespace qv {

// The print job reads its file 2,560 bytes at a time; a file handle opened for reading
// reads the host file 64 KiB at a time instead and serves those calls from memory. A
// read returns all that was asked for unless the file ends (or fails) first, as the
// plain read does.
class ReadAhead {
 public:
  static constexpr uint32_t kSize = 1u << 16;

  // Reads through posix::read_fd; a DOS error code, 0 when all is well.
  int read(int fd, uint8_t* buf, uint32_t count, uint32_t& got);
  // Steps the host file back over what was read ahead and not handed out, so the file's
  // own position is the caller's again (before a seek or a kernel copy).
  int give_back(int fd);

 private:
  std::unique_ptr<uint8_t[]> buf_;
  uint32_t pos_ = 0, end_ = 0;
};

}  // namespace qv
