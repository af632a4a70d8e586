// The gathered writes of a handle.
#include "host/dos/write_behind.h"

#include <cstring>

#include "host/dos.h"

namespace qv {

int WriteBehind::send(const Sink& sink, bool& short_send) {
  short_send = false;
  if (end_ == 0) return dos_error::ok;
  uint32_t sent = 0;
  int err = sink(buf_.get(), end_, sent);
  if (sent > end_) sent = end_;
  std::memmove(buf_.get(), buf_.get() + sent, end_ - sent);
  end_ -= sent;
  short_send = !err && end_ > 0;  // fewer taken without an error: a full disk
  failed_ = err || short_send;
  return err;
}

int WriteBehind::flush(const Sink& sink) {
  bool short_send = false;
  int err = send(sink, short_send);
  return short_send ? dos_error::write_fault : err;
}

void WriteBehind::flush_now(const Sink& sink) {
  bool short_send = false;
  send(sink, short_send);
}

int WriteBehind::write(const Sink& sink, const uint8_t* buf, uint32_t count, uint32_t& written) {
  written = 0;
  if (end_ > 0 && (failed_ || end_ + count > kSize || count >= kSize)) {
    bool short_send = false;
    // An error reports as that error, a short send as a short write of this one (none
    // of its bytes taken), as a plain write to a full disk reports.
    if (int err = send(sink, short_send)) return err;
    if (short_send) return dos_error::ok;
  }
  if (through_ || count >= kSize) {
    int err = sink(buf, count, written);
    if (!err && written == count) through_ = false;
    return err;
  }
  if (!buf_) buf_ = std::make_unique<uint8_t[]>(kSize);
  std::memcpy(buf_.get() + end_, buf, count);
  end_ += count;
  written = count;
  return dos_error::ok;
}

}  // namespace qv
