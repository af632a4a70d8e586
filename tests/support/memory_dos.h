// A DOS with one open file held in memory (or made up byte by byte for huge sizes), that
// counts its reads. Only what a reader needs works; everything else is refused.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "host/dos.h"

namespace qv::test {

// Serves one file from a string or from a function of the offset, so reader code can be tested
// without a disk and its reads counted. set(), set_generated() and shrink() decide the contents;
// open() rewinds, and read() and seek() move the one shared position. New contents reset neither
// the counters nor the position, so a test that changes the file midway has to allow for both.
class MemoryDos : public Dos {
 public:
  static constexpr uint16_t kHandle = 5;

  explicit MemoryDos(std::string bytes = {}) { set(std::move(bytes)); }
  void set(std::string bytes) {
    data_ = std::move(bytes);
    // The size has to come from data_, as the move leaves bytes with unspecified contents.
    size_ = data_.size();
    make_ = nullptr;
  }
  // A file of size bytes whose byte at each offset comes from make.
  void set_generated(uint64_t size, std::function<uint8_t(uint64_t)> make) {
    data_.clear();
    size_ = size;
    make_ = std::move(make);
  }
  // Cuts the file as if another program truncated it while it was being read.
  void shrink(uint64_t size) {
    // Can only shorten the file. The position stays, so with 100 bytes cut to 50 while it is at
    // 80, the next read returns ok with 0 bytes.
    size_ = std::min(size_, size);
    if (!make_) data_.resize(size_);
  }
  bool fail_seek_to_end = false;
  uint64_t reads = 0, bytes_read = 0;
  uint64_t largest_offset_read = 0;

  int read(uint16_t h, uint8_t* buf, uint32_t count, uint32_t& got) override {
    got = 0;
    if (h != kHandle) return dos_error::invalid_handle;
    ++reads;
    // The condition keeps size_ - pos_ from wrapping when the position is past the end. With 10
    // bytes, position 8 and count 5, got is 2.
    if (pos_ < size_) got = static_cast<uint32_t>(std::min<uint64_t>(count, size_ - pos_));
    if (make_) {
      for (uint32_t i = 0; i < got; ++i) buf[i] = make_(pos_ + i);
    } else if (got) {
      std::memcpy(buf, data_.data() + pos_, got);
    }
    // With nothing read at position 0, pos_ + got - 1 would wrap to the largest 64-bit value.
    if (got) largest_offset_read = std::max(largest_offset_read, pos_ + got - 1);
    pos_ += got;
    bytes_read += got;
    return dos_error::ok;
  }
  int seek(uint16_t h, uint8_t origin, int64_t offset, uint64_t& position) override {
    position = 0;
    if (h != kHandle) return dos_error::invalid_handle;
    if (origin == 2 && fail_seek_to_end) return dos_error::invalid_function;
    int64_t from = origin == 0   ? 0
                   : origin == 1 ? static_cast<int64_t>(pos_)
                                 : static_cast<int64_t>(size_);
    // Only a target before the start is refused, and the old position is kept then; a target past
    // the end is accepted, and reads there give 0 bytes.
    if (from + offset < 0) return dos_error::invalid_function;
    pos_ = position = static_cast<uint64_t>(from + offset);
    return dos_error::ok;
  }
  // Every name opens the same file under the same handle, so two opens share one position.
  int open(const char*, uint8_t, uint16_t& handle) override {
    handle = kHandle;
    pos_ = 0;
    return dos_error::ok;
  }
  int close(uint16_t) override { return dos_error::ok; }

  // Drive 2 is C:, counted from A: as 0.
  int current_drive() override { return 2; }
  int select_drive(int, int& n) override { return n = 26, dos_error::ok; }
  int current_directory(int, std::string& path) override { return path.clear(), dos_error::ok; }
  int change_directory(const char*) override { return dos_error::path_not_found; }
  int make_directory(const char*) override { return dos_error::access_denied; }
  int remove_directory(const char*) override { return dos_error::access_denied; }
  int free_space(int, uint64_t& b) override { return b = 0, dos_error::ok; }
  int find_first(const char*, uint8_t, FindRecord&) override { return dos_error::no_more_files; }
  int find_next(FindRecord&) override { return dos_error::no_more_files; }
  int create(const char*, uint8_t, uint16_t&) override { return dos_error::access_denied; }
  int write(uint16_t, const uint8_t*, uint32_t, uint32_t& w) override {
    return w = 0, dos_error::access_denied;
  }
  int remove(const char*) override { return dos_error::access_denied; }
  int rename(const char*, const char*) override { return dos_error::access_denied; }
  int get_attributes(const char*, uint16_t& a) override { return a = 0, dos_error::ok; }
  int set_attributes(const char*, uint16_t) override { return dos_error::access_denied; }
  int get_file_time(uint16_t, uint16_t& t, uint16_t& d) override {
    return t = d = 0, dos_error::ok;
  }
  int set_file_time(uint16_t, uint16_t, uint16_t) override { return dos_error::access_denied; }
  bool is_device(uint16_t) override { return false; }
  void version(uint8_t& major, uint8_t& minor) override { major = 6, minor = 22; }

 private:
  std::string data_;
  uint64_t size_ = 0;
  uint64_t pos_ = 0;
  std::function<uint8_t(uint64_t)> make_;
};

}  // namespace qv::test
