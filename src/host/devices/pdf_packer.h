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

// Packs one page's contents at a time in the background. Without a thread (none could
// start) it packs in the caller's.
class PagePacker {
 public:
  PagePacker();
  ~PagePacker();  // waits for the page in hand

  bool busy() const { return busy_; }
  // Takes the contents (swapped for an empty string whose room is reused) and starts.
  void start(std::string& contents);
  // Waits for the page started last: its stream body, and whether it is packed.
  std::string_view wait(bool& packed);

 private:
  void run();
  void pack_now();

  Deflater deflater_;
  std::string in_, out_;
  size_t length_ = 0;
  bool packed_ = false;
  bool busy_ = false;  // a page is in hand, not yet collected by wait()
  std::mutex mutex_;
  std::condition_variable changed_;
  bool ready_ = false, done_ = false, stop_ = false;  // under mutex_
  std::thread thread_;
};

}  // namespace qv
