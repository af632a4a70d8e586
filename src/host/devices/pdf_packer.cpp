// Packing streams; see pdf_packer.h.
#include "host/devices/pdf_packer.h"

#include <system_error>

#include "host/devices/zlib_library.h"

namespace qv {

// zlib's fastest setting and a window of a page's size: page text packs to about a third
// either way, and these cost far less time (each stream's start clears the tables) than
// the few percent of size more would save.
struct Deflater::Stream {
  static constexpr int kLevel = 1, kWindowBits = 12, kMemoryLevel = 5;
  const ZlibApi* z = nullptr;
  z_stream s{};
};

Deflater::Deflater() : stream_(std::make_unique<Stream>()) {
  std::string why;
  const ZlibApi* z = zlib_api(why);
  if (z && z->deflateInit2_(&stream_->s, Stream::kLevel, Z_DEFLATED, Stream::kWindowBits,
                            Stream::kMemoryLevel, Z_DEFAULT_STRATEGY, ZLIB_VERSION,
                            static_cast<int>(sizeof(z_stream))) == Z_OK)
    stream_->z = z;
}

Deflater::~Deflater() {
  if (stream_->z) stream_->z->deflateEnd(&stream_->s);
}

bool Deflater::pack(std::string_view data, std::string& out, size_t& length) {
  const ZlibApi* z = stream_->z;
  z_stream& s = stream_->s;
  if (!z || z->deflateReset(&s) != Z_OK) return false;
  size_t room = z->deflateBound(&s, static_cast<uLong>(data.size()));
  if (out.size() < room) out.resize(room);
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  s.next_out = reinterpret_cast<Bytef*>(out.data());
  s.avail_out = static_cast<uInt>(room);
  if (z->deflate(&s, Z_FINISH) != Z_STREAM_END) return false;
  length = room - s.avail_out;
  return true;
}

PagePacker::PagePacker() {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to be had: pages are packed as they are handed over.
  }
}

PagePacker::~PagePacker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  thread_.join();
}

void PagePacker::pack(Slot& slot) { slot.packed = deflater_.pack(slot.in, slot.out, slot.length); }

void PagePacker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] { return queued_ > packed_ || stop_; });
    if (stop_) return;
    Slot& slot = slots_[packed_ % kDepth];
    lock.unlock();
    pack(slot);
    lock.lock();
    ++packed_;
    done_.notify_all();
  }
}

bool PagePacker::oldest_ready() {
  if (in_hand() == 0) return false;
  if (!thread_.joinable()) return true;
  std::lock_guard<std::mutex> lock(mutex_);
  return packed_ > collected_;
}

void PagePacker::start(std::string& contents) {
  Slot& slot = slots_[handed_ % kDepth];
  slot.in.swap(contents);
  contents.clear();
  ++handed_;
  if (!thread_.joinable()) return pack(slot);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_ = handed_;
  }
  work_.notify_one();
}

std::string_view PagePacker::collect(bool& packed) {
  if (thread_.joinable()) {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return packed_ > collected_; });
  }
  Slot& slot = slots_[collected_++ % kDepth];
  packed = slot.packed;
  return packed ? std::string_view(slot.out.data(), slot.length) : std::string_view(slot.in);
}

}  // namespace qv
