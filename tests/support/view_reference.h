// A plain model of the viewer's moves over a whole file in memory: the top line as an
// index into the file's line starts. The file window must agree with it after every move.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

struct ViewReference {
  explicit ViewReference(const std::string& bytes) : data(bytes) {
    starts.push_back(0);
    for (size_t i = 0; i < bytes.size(); ++i)
      if (bytes[i] == '\n') starts.push_back(i + 1);
  }
  uint64_t top() const { return starts[line]; }

  void line_down() {
    hit_top = 0;
    if (at_end) return;
    if (line + 1 < starts.size()) {
      ++line;
    } else {
      at_end = 1;
    }
  }
  void line_up() {
    at_end = 0;
    if (line == 0) {
      hit_top = 1;
    } else if (line == 1) {
      home();
      hit_top = 1;
    } else {
      --line;
    }
  }
  void page_down() {
    for (int i = 0; i < 24 && at_end != 1; ++i) line_down();
  }
  void page_up() {
    hit_top = 0;
    for (int i = 0; i < 24; ++i) {
      line_up();
      if (hit_top) break;
    }
  }
  void home() {
    line = 0;
    at_end = hit_top = 0;
  }
  void end() {
    line = starts.size() - 1;
    at_end = 1;
    page_up();
    line_down();
    at_end = 2;
  }
  // The bytes of up to rows lines from the top, line feeds included.
  std::string page(int rows = 24) const {
    size_t from = starts[line];
    size_t to = line + rows < starts.size() ? starts[line + rows] : data.size();
    return data.substr(from, to - from);
  }

  std::string data;
  std::vector<uint64_t> starts;  // 0 and every offset after a line feed
  size_t line = 0;
  uint8_t at_end = 0, hit_top = 0;
};

}  // namespace qv::test
