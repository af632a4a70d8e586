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
  changed_.notify_all();
  thread_.join();
}

void PagePacker::pack_now() { packed_ = deflater_.pack(in_, out_, length_); }

void PagePacker::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return ready_ || stop_; });
    if (stop_) return;
    ready_ = false;
    lock.unlock();
    pack_now();
    lock.lock();
    done_ = true;
    changed_.notify_all();
  }
}

void PagePacker::start(std::string& contents) {
  in_.swap(contents);
  contents.clear();
  busy_ = true;
  if (!thread_.joinable()) return pack_now();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = false;
    ready_ = true;
  }
  changed_.notify_all();
}

std::string_view PagePacker::wait(bool& packed) {
  if (thread_.joinable()) {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return done_; });
  }
  busy_ = false;
  packed = packed_;
  return packed_ ? std::string_view(out_.data(), length_) : std::string_view(in_);
}

}  // namespace qv
