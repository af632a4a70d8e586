// Fuzz target: the viewer's file window on made-up files and move sequences, checked
// after every move against a plain model over the whole file in memory. Files are grown
// from the input or cut to a size near a multiple of the half buffer (so the last window
// holds less than a half, or one byte more or less); End is reached by paging (also when
// the file's end cannot be sought) as well as by seeking. Reads may come back short or
// fail as the input says, as on a pipe or a network file system: the window may then see
// less of the file, but what it shows is still the file's own bytes from a real line
// start, and a page cut short stops exactly where a read came back short.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "../tests/support/memory_dos.h"
#include "../tests/support/view_reference.h"
#include "viewer/view_window.h"

namespace {

// Files up to 50 halves: many windows, and each input still runs in milliseconds.
constexpr size_t kMaxFile = 50 * qv::kViewHalf;

// The input's head picks the moves and a repeat count; the rest grows into a file of runs,
// repeated, so that short inputs still make files of several windows, long lines and
// empty ones.
std::string make_file(const uint8_t* data, size_t size, int repeat) {
  std::string s;
  for (size_t i = 0; i < size && s.size() < kMaxFile; ++i) {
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
  for (int i = 0; i < repeat && file.size() < kMaxFile; ++i) file += s;
  if (file.size() > kMaxFile) file.resize(kMaxFile);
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

// How each read comes back, one script step per read: whole, failed, a share of what was
// asked, or a few bytes short of it. Steps go in call order (past the script reads are
// whole, or keep doing what the last one did), or by the half of the file a read starts
// in (a stretch of the file that always reads badly; whole past the script).
namespace outcome {
constexpr uint8_t whole = 0, fail = 1, share = 2, few_short = 3;
}  // namespace outcome

namespace script_by {
constexpr uint8_t call = 0, call_last_for_good = 1, half = 2;
}  // namespace script_by

class ScriptedDos : public qv::test::MemoryDos {
 public:
  ScriptedDos(std::string bytes, std::vector<uint8_t> script, uint8_t by)
      : MemoryDos(std::move(bytes)), script_(std::move(script)), by_(by) {}
  int seek(uint16_t h, uint8_t origin, int64_t offset, uint64_t& position) override {
    int err = MemoryDos::seek(h, origin, offset, position);
    at_ = position;
    return err;
  }
  int read(uint16_t h, uint8_t* buf, uint32_t count, uint32_t& got) override {
    uint8_t step = next_step();
    uint32_t want = count;
    switch (step & 3) {
      case outcome::fail:
        got = 0;
        cut_at.insert(at_);
        return qv::dos_error::read_fault;
      case outcome::share:
        want = static_cast<uint32_t>(uint64_t{count} * (step >> 2) / 64);
        break;
      case outcome::few_short:
        want = count > (step >> 2) ? count - (step >> 2) : 0;
        break;
    }
    int err = MemoryDos::read(h, buf, want, got);
    if (want < count) cut_at.insert(at_ + got);
    at_ += got;
    return err;
  }
  std::set<uint64_t> cut_at;  // file offsets where a read failed or came back short

 private:
  uint8_t next_step() {
    size_t i = by_ == script_by::half ? at_ / qv::kViewHalf : calls_++;
    if (i < script_.size()) return script_[i];
    return by_ == script_by::call_last_for_good && !script_.empty() ? script_.back() : outcome::whole;
  }
  std::vector<uint8_t> script_;
  uint8_t by_;
  size_t calls_ = 0;
  uint64_t at_ = 0;
};

// The rows drawn from the top: up to 24 lines, line feeds included, taken from the
// window a span at a time (as the viewer's drawing does), leaving at_end as it was.
std::string page_of(qv::ViewWindow& w) {
  std::string page;
  uint64_t pos = w.top;
  int rows = 24;
  const uint8_t kept = w.at_end;
  const uint8_t* bytes = nullptr;
  while (rows > 0) {
    uint32_t n = w.view_span(pos, bytes);
    if (n == 0) break;
    uint32_t take = 0;
    while (take < n && rows > 0) {
      const void* lf = std::memchr(bytes + take, '\n', n - take);
      if (!lf) {
        take = n;
        break;
      }
      take = static_cast<uint32_t>(static_cast<const uint8_t*>(lf) - bytes) + 1;
      --rows;
    }
    page.append(reinterpret_cast<const char*>(bytes), take);
    pos += take;
  }
  w.at_end = kept;
  return page;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  if (size < 4) return 0;
  int repeat = data[1] % 16 + 1;
  const uint8_t mode = data[2];
  size_t head = 3;
  // Mode bits 6-7: reads come back as a script of up to 16 steps says (bit 3: steps by
  // the half a read starts in, else by call; bit 5: the last step holds for good).
  const bool scripted = (mode & 0xC0) == 0xC0;
  std::vector<uint8_t> script;
  if (scripted) {
    size_t steps = std::min<size_t>(data[3] % 16 + 1, size - 4);
    script.assign(data + 4, data + 4 + steps);
    head = 4 + steps;
  }
  size_t move_count = std::min<size_t>(data[0] % 48 + 1, size - head);
  const uint8_t* moves = data + head;
  std::string file = make_file(moves + move_count, size - head - move_count, repeat);
  if (mode & 1) file = near_half(file, mode >> 1);
  const uint8_t by = (mode & 0x08)   ? script_by::half
                     : (mode & 0x20) ? script_by::call_last_for_good
                                     : script_by::call;
  ScriptedDos dos(file, std::move(script), by);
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
      case 6:  // End by paging: page down until the end shows (nothing moves once it has)
        for (int k = 0; k < 100000 && w.at_end == view_at_end::no; ++k) w.view_page_down();
        for (int k = 0; k < 100000 && ref.at_end == 0; ++k) ref.page_down();
        break;
    }
    w.scrolled_once = w.shifted = 0;
    const std::string page = page_of(w);
    if (scripted) {
      // Less may show, never other bytes, and the top is a line start of the file.
      check(w.top <= file.size() && (w.top == 0 || file[w.top - 1] == '\n'));
      check(file.compare(w.top, page.size(), page) == 0);
      // A page cut short stops where a read failed or came back short: what was read is
      // all shown. (A top past what such a read left is shown as an empty page.)
      bool full = std::count(page.begin(), page.end(), '\n') == 24;
      uint64_t stop = w.top + page.size();
      bool nothing_left = page.empty() && !dos.cut_at.empty() && *dos.cut_at.begin() <= w.top;
      check(full || stop == file.size() || dos.cut_at.count(stop) == 1 || nothing_left);
      continue;
    }
    // The top is a real line start, and the rows drawn from it are the file's lines.
    check(w.top == ref.top());
    check(w.at_end == ref.at_end && w.hit_top == ref.hit_top);
    check(page == ref.page());
  }
  return 0;
}
