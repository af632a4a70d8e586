// The browser on a headless machine: a list put straight into the table and painted the
// way a restart paints it, or (DosBrowserTest) a real tree on drive C: scanned as a restart
// scans it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/list_cells.h"
#include "support/screen_fixture.h"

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

// Tags (or untags) the cell at row, col as the space bar there does; the cursor stays.
inline void tag_cell(BrowserCore& p, int row, int col) {
  int r = p.con.cur_row, c = p.con.cur_col;
  p.con.cur_row = row;
  p.con.cur_col = col;
  toggle_tag(p);
  p.con.cur_row = r;
  p.con.cur_col = c;
}

// P is the browser's own core (no screens behind its key table) or, in the frame's
// tests, the whole Program with the frame's keys installed.
template <class P>
struct BrowserTestOf : test::ScreenTest<P> {
  explicit BrowserTestOf(test::MachineShape how = test::bare_machine())
      : test::ScreenTest<P>(std::move(how)) {}
  using test::ScreenTest<P>::m;
  using test::ScreenTest<P>::p;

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
  // The name a list cell shows.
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
    test::run_until_script_end([&] {
      last_exit = run_browser(p);
      result = last_exit.command;
    });
    return result;
  }
  BrowserExit last_exit;  // what the last run that ended returned
  bool cursor_at(int row, int col) const { return p.con.cur_row == row && p.con.cur_col == col; }
};

using BrowserTest = BrowserTestOf<BrowserCore>;

// The browser over a real tree on drive C:, started in C:\WORK (or start). The machine
// reads the tree when it starts: make the files first, then build().
struct DosBrowserTest : BrowserTest {
  explicit DosBrowserTest(const std::string& start = "WORK")
      : BrowserTest(test::on_disk_in(start)) {
    started();
  }

  void file(const std::string& rel, const std::string& text = "x\r\n") { disk.write(rel, text); }
  void dir(const std::string& rel) { std::filesystem::create_directories(disk.at(rel)); }
  // A machine over the tree as it is now, started in shape.start.
  void build() {
    rebuild();
    started();
  }
  // A restart: scan, sort the files, paint; what the scan asked for.
  ScanOutcome restart() {
    ScanOutcome scanned = scan_directory(p);
    p.files.write_position = p.files.directories_end;
    sort_group(p);
    paint();
    return scanned;
  }
  std::string name(int i) { return entry_name(p.files.entries[i]); }

 private:
  void started() { p.session.start_drive = static_cast<uint8_t>(p.dos().current_drive()); }
};

}  // namespace qv
