// Packing PDF streams with zlib (deflate), where zlib is there: in the caller's thread,
// or for page contents on a thread of its own while the next page is being made.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace qv {

// One deflate stream, reset for each PDF stream.
class Deflater {
 public:
  Deflater();
  ~Deflater();
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  // The packed bytes in out (its first `length` bytes); false when zlib is missing or
  // fails, and the stream goes unpacked.
  bool pack(std::string_view data, std::string& out, size_t& length);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

// Packs pages' contents in the background, a few pages ahead of the caller, in the order
// handed over. Without a thread (none could start) it packs in the caller's.
class PagePacker {
 public:
  static constexpr size_t kDepth = 8;  // pages in hand at most
  PagePacker();
  ~PagePacker();  // waits for the page being packed

  size_t in_hand() const { return handed_ - collected_; }
  bool full() const { return in_hand() == kDepth; }
  bool oldest_ready();  // the oldest page in hand is packed
  // Takes the contents (swapped for a string whose room is reused) and starts; not when
  // full.
  void start(std::string& contents);
  // Waits for the oldest page in hand and gives it back: its stream body (valid until the
  // next start) and whether it is packed.
  std::string_view collect(bool& packed);

 private:
  struct Slot {
    std::string in, out;
    size_t length = 0;
    bool packed = false;
  };
  void run();
  void pack(Slot& slot);

  Deflater deflater_;
  Slot slots_[kDepth];
  size_t handed_ = 0, collected_ = 0;  // the caller's counts
  std::mutex mutex_;
  std::condition_variable work_, done_;
  size_t queued_ = 0, packed_ = 0;  // under mutex_: pages handed to the thread, and packed
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace qv
