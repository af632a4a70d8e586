// A fresh program on a headless machine with a list put straight into the table, painted
// the way a restart paints it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/list_cells.h"
#include "console/input.h"
#include "host/headless/headless_machine.h"
#include "support/screen.h"

namespace qv {

// A 12-byte list entry as a find call leaves it: the name, 00h, then blanks.
inline void make_entry(uint8_t* e, const std::string& name) {
  std::memset(e, ' ', kEntrySize);
  std::memcpy(e, name.data(), std::min<size_t>(name.size(), kEntrySize));
  if (name.size() < kEntrySize) e[name.size()] = 0;
}

inline std::string entry_name(const uint8_t* e) {
  std::string s;
  for (int i = 0; i < kEntrySize && e[i] != 0; ++i) s.push_back(static_cast<char>(e[i]));
  return s;
}

inline std::string numbered(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "F%03d.TXT", i);
  return buf;
}

// P is the browser's own core (no screens behind its key table) or, in the frame's
// tests, the whole Program with the frame's keys installed.
template <class P>
struct BrowserTestOf : ::testing::Test {
  BrowserTestOf() { mouse_reset(p); }

  void set_list(const std::vector<std::string>& names) {
    p.files.entry_count = static_cast<uint16_t>(names.size());
    for (size_t i = 0; i < names.size(); ++i) make_entry(p.files.entries[i], names[i]);
  }
  void set_numbered(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(numbered(i));
    set_list(names);
  }
  // What the main loop does at a restart after the scan.
  void paint() {
    p.browser.page_start = 0;
    paint_file_list(p);
    draw_menu_bar(p);
    draw_title_line(p);
    draw_page_down_label(p);
    p.con.cur_row = 5;
    p.con.cur_col = 1;
  }
  std::string cell_name(int row, int col) {
    std::string s;
    for (int i = 0; i < 12; ++i) {
      uint8_t ch = m.char_at(row, col + i);
      if (ch <= 0x20) break;
      s.push_back(static_cast<char>(ch));
    }
    return s;
  }
  // Runs the browser on the scripted input; -1 when the script ran out first.
  int run() {
    int result = -1;
    test::run_until_script_end([&] { result = run_browser(p); });
    return result;
  }
  bool cursor_at(int row, int col) const { return p.con.cur_row == row && p.con.cur_col == col; }

  HeadlessMachine m;
  P p{m};
};

using BrowserTest = BrowserTestOf<BrowserCore>;

}  // namespace qv
