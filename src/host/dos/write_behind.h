// Gathered writes under the small ones of the DOS layer's callers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

// The print job writes each formatted chunk (a few kilobytes) with its own DOS write; a
// handle gathers those writes and sends them 64 KiB at a time. What the caller sees
// stays what an unbuffered write gives it:
// - Until the first write has gone out, every write goes straight through, so a device
//   that is not ready fails at once, at the very write that met it.
// - A failure of gathered bytes (an error, or fewer bytes taken, as a full disk does) is
//   reported by the write that sends them, which takes none of its own bytes: the caller
//   asks, and a retry of the same write sends the held bytes first and then its own, so
//   nothing is lost or sent twice.
// - Whenever the program waits for the user (flush_now), the held bytes go out, so a
//   sheet is printed before the next one is asked for; a failure there is reported by
//   the next write, or by close.
class WriteBehind {
 public:
  static constexpr uint32_t kSize = 1u << 16;
  // Writes all of count bytes or fails; written says how many went out (as Device).
  using Sink = std::function<int(const uint8_t*, uint32_t, uint32_t&)>;

  // A DOS error code and the bytes taken, as the host write reports them.
  int write(const Sink& sink, const uint8_t* buf, uint32_t count, uint32_t& written);
  // Sends what is held. 0 when all went out; else the error (write_fault for a short
  // send), with the bytes not sent still held.
  int flush(const Sink& sink);
  // flush, remembering a failure for the next write.
  void flush_now(const Sink& sink);
  bool holding() const { return end_ > 0; }

 private:
  // Sends what is held; short_send when fewer bytes were taken without an error.
  int send(const Sink& sink, bool& short_send);
  std::unique_ptr<uint8_t[]> buf_;
  uint32_t end_ = 0;
  bool through_ = true;   // nothing has gone out yet: write straight through
  bool failed_ = false;   // a send failed: the next write tries again before taking more
};

}  // namespace qv
