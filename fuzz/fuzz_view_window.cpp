// Fuzz target: the viewer's file window on made-up files and move sequences, checked
// after every move against a plain model over the whole file in memory.
#include <cstdint>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  if (size < 3) return 0;
  int repeat = data[1] % 16 + 1;
  size_t move_count = data[0] % 48 + 1;
  if (move_count > size - 2) move_count = size - 2;
  const uint8_t* moves = data + 2;
  std::string file = make_file(moves + move_count, size - 2 - move_count, repeat);

  test::MemoryDos dos(file);
  static std::vector<uint8_t> buffer(kViewBufferSize);
  ViewScreen screen;
  ViewWindow w(dos, buffer.data(), screen);
  uint16_t h = 0;
  dos.open("F", 0, h);
  w.attach(h);
  w.view_home();
  test::ViewReference ref(file);
  for (size_t i = 0; i < move_count; ++i) {
    switch (moves[i] % 6) {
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
    }
    w.scrolled_once = w.shifted = 0;
    // The top is a real line start, and the rows drawn from it are the file's lines.
    check(w.top == ref.top());
    check(w.at_end == ref.at_end && w.hit_top == ref.hit_top);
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
    check(page == ref.page());
  }
  return 0;
}
