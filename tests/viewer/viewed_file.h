// A file held in memory under a view window, opened and at its start, for the tests of the
// window's moves and of the search.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/memory_dos.h"
#include "viewer/view_window.h"

namespace qv {

struct CountingScreen : ViewScreen {
  int clears = 0, ups = 0, downs = 0, boxes = 0;
  void clear_text_area() override { ++clears; }
  void scroll_text_up() override { ++ups; }
  void scroll_text_down() override { ++downs; }
  void show_reading_box() override { ++boxes; }
};

// A DOS of the test's own (one that reads short, say) may stand in for the memory one.
template <class FileDos = test::MemoryDos>
struct ViewedOn {
  template <class... Args>
  explicit ViewedOn(Args&&... args) : dos(std::forward<Args>(args)...), w(dos, buffer.data(), screen) {
    uint16_t h = 0;
    dos.open("F", 0, h);
    w.attach(h);
    w.view_home();
  }
  // Drawing clears both flags; the tests draw between moves as the viewer does.
  void drawn() { w.scrolled_once = w.shifted = 0; }
  std::vector<uint8_t> buffer = std::vector<uint8_t>(kViewBufferSize);
  FileDos dos;
  CountingScreen screen;
  ViewWindow w;
};
using Viewed = ViewedOn<>;

}  // namespace qv
