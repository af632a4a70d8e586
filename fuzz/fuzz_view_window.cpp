// Fuzz target: the viewer's file window on made-up files and move sequences, checked
// after every move against a plain model over the whole file in memory. Files are grown
// from the input or cut to a size near a multiple of the half buffer (so the last window
// holds less than a half, or one byte more or less); End is reached by paging (also when
// the file's end cannot be sought) as well as by seeking. With a read made to fail, the window may see less of the file, but what it
// shows is still the file's own bytes from a real line start.
#include <algorithm>
#include <cstdint>
#include <set>
#include <cstdlib>
#include <string>
#include <vector>

#include "../tests/support/memory_dos.h"
#include "../tests/support/view_reference.h"
#include "viewer/view_window.h"

namespace {

// The input's head picks the moves and a repeat count; the rest grows into a file of runs,
// repeated, so that short inputs still make files of several windows, long lines and
// empty ones.
std::string make_file(const uint8_t* data, size_t size, int repeat) {
  std::string s;
  for (size_t i = 0; i < size; ++i) {
    uint8_t b = data[i];
    if (b < 0x30) {
      s += '\n';
    } else if (b < 0xF0) {
      s.append(b & 0x3F, static_cast<char>(b));
    } else {
      s.append(static_cast<size_t>(b & 0x0F) * 400, 'L');  // up to 6,000 bytes, over a half
    }
  }
  std::string file;
  for (int i = 0; i < repeat; ++i) file += s;
  return file;
}

void check(bool ok) {
  if (!ok) std::abort();
}

// The file cut or padded to a size near a multiple of the half buffer.
std::string near_half(std::string file, uint8_t pick) {
  if (file.empty()) file = "x\n";
  long halves = pick % 5;
  long delta = static_cast<long>((pick >> 3) % 5) - 2;  // -2 to 2
  long want = halves * static_cast<long>(qv::kViewHalf) + delta;
  size_t size = static_cast<size_t>(want < 1 ? 1 + pick % 7 : want);
  std::string out;
  while (out.size() < size) out += file;
  out.resize(size);
  return out;
}

// A DOS whose reads fail from the n-th on, for a while or for good.
class FailingDos : public qv::test::MemoryDos {
 public:
  FailingDos(std::string bytes, uint32_t fail_at, uint32_t fail_count)
      : MemoryDos(std::move(bytes)), fail_at_(fail_at), fail_count_(fail_count) {}
  int seek(uint16_t h, uint8_t origin, int64_t offset, uint64_t& position) override {
    int err = MemoryDos::seek(h, origin, offset, position);
    at_ = position;
    return err;
  }
  int read(uint16_t h, uint8_t* buf, uint32_t count, uint32_t& got) override {
    ++calls_;
    if (calls_ >= fail_at_ && calls_ < fail_at_ + fail_count_) {
      got = 0;
      failed_at.insert(at_);
      return qv::dos_error::read_fault;
    }
    return MemoryDos::read(h, buf, count, got);
  }
  std::set<uint64_t> failed_at;  // file offsets where a read failed

 private:
  uint32_t fail_at_, fail_count_, calls_ = 0;
  uint64_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  if (size < 4) return 0;
  int repeat = data[1] % 16 + 1;
  size_t move_count = data[0] % 48 + 1;
  if (move_count > size - 3) move_count = size - 3;
  const uint8_t mode = data[2];
  const uint8_t* moves = data + 3;
  std::string file = make_file(moves + move_count, size - 3 - move_count, repeat);
  if (mode & 1) file = near_half(file, mode >> 1);
  // Mode bits 6-7: a read fails (the 1st to 8th read, once or from then on).
  const bool failing = (mode & 0xC0) == 0xC0;
  FailingDos dos(file, failing ? 1 + (mode >> 1) % 8 : 0xFFFFFFFF, (mode & 0x20) ? 0xFFFF : 1);
  // A file whose end cannot be sought (a pipe, say): End pages down to it instead.
  dos.fail_seek_to_end = (mode & 0x10) != 0;
  static std::vector<uint8_t> buffer(kViewBufferSize);
  ViewScreen screen;
  ViewWindow w(dos, buffer.data(), screen);
  uint16_t h = 0;
  dos.open("F", 0, h);
  w.attach(h);
  w.view_home();
  test::ViewReference ref(file);
  for (size_t i = 0; i < move_count; ++i) {
    switch (moves[i] % 7) {
      case 0:
        w.view_line_down(), ref.line_down();
        break;
      case 1:
        w.view_line_up(), ref.line_up();
        break;
      case 2:
        w.view_page_down(), ref.page_down();
        break;
      case 3:
        w.view_page_up(), ref.page_up();
        break;
      case 4:
        w.view_home(), ref.home();
        break;
      case 5:
        w.view_end(), ref.end();
        break;
      case 6:  // End by paging: page down until the end shows
        for (int k = 0; k < 100000 && w.at_end != 1; ++k) w.view_page_down();
        for (int k = 0; k < 100000 && ref.at_end != 1; ++k) ref.page_down();
        break;
    }
    w.scrolled_once = w.shifted = 0;
    std::string page;
    uint64_t pos = w.top;
    uint8_t c = 0;
    int rows = 24;
    uint8_t kept = w.at_end;
    while (rows > 0 && w.view_next_char(pos, c)) {
      page += static_cast<char>(c);
      if (c == '\n') --rows;
    }
    w.at_end = kept;
    if (failing) {
      // Less may show, never other bytes, and the top is a line start of the file.
      check(w.top <= file.size() && (w.top == 0 || file[w.top - 1] == '\n'));
      check(file.compare(w.top, page.size(), page) == 0);
      // A page cut short stops where a read failed: what was read is all shown. (A top
      // past what a failed read left is shown as an empty page.)
      bool full = std::count(page.begin(), page.end(), '\n') == 24;
      uint64_t stop = w.top + page.size();
      bool nothing_left = page.empty() && !dos.failed_at.empty() && *dos.failed_at.begin() <= w.top;
      check(full || stop == file.size() || dos.failed_at.count(stop) == 1 || nothing_left);
      continue;
    }
    // The top is a real line start, and the rows drawn from it are the file's lines.
    check(w.top == ref.top());
    check(w.at_end == ref.at_end && w.hit_top == ref.hit_top);
    check(page == ref.page());
  }
  return 0;
}
