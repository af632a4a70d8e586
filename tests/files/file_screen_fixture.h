// The file-management screens on a HeadlessMachine over a real temporary tree: drive C:
// is the tree, the program starts in C:\WORK with the list painted as the browser does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/list_cells.h"
#include "console/input.h"
#include "files/file_screens.h"
#include "host/headless/headless_machine.h"
#include "print/print_core.h"
#include "support/screen.h"
#include "support/temp_dir.h"

namespace qv::test {

namespace fs = std::filesystem;

class FileScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { disk.make_dir("WORK"); }

  void file(const std::string& rel, const std::string& bytes) const { disk.write(rel, bytes); }
  std::string host(const std::string& rel) const { return disk.at(rel); }
  std::string bytes(const std::string& rel) const { return disk.read(rel); }

  // Builds the machine over the tree as it is now and paints the list of C:\WORK, with
  // the cursor bar on the first cell. extra maps more drive letters.
  void start(std::map<int, std::string> extra = {}) {
    HostDosConfig c;
    c.drives = {{2, disk.path()}};
    for (auto& [d, dir] : extra) c.drives[d] = dir;
    c.start_directory = disk.at("WORK");
    p.reset();
    m = std::make_unique<HeadlessMachine>(c);
    p = std::make_unique<PrintCore>(*m);
    mouse_reset(*p);
    paint();
  }
  void paint() {
    PrintCore& q = *p;
    scan_directory(q);
    q.files.write_position = q.files.directories_end;
    sort_group(q);
    paint_file_list(q);
    draw_menu_bar(q);
    q.con.cur_row = kFirstListRow;
    q.con.cur_col = kFirstCellCol;
    q.con.cur_attr = q.settings.cursor_attr;
    paint_cursor_bar(q);
  }
  // The cell that shows name (its first column), or {-1, -1}.
  std::pair<int, int> cell_of(const std::string& name) const {
    for (int col = kFirstCellCol; col <= kLastCellCol; col += kCellStep)
      for (int row = kFirstListRow; row <= kLastListRow; ++row)
        if (m->text(row, col, kNameWidth).substr(0, name.size()) == name &&
            (name.size() == kNameWidth || m->char_at(row, col + name.size()) <= 0x20))
          return {row, col};
    return {-1, -1};
  }
  void tag(const std::string& name) {
    auto [row, col] = cell_of(name);
    ASSERT_GE(row, 0) << name << "\n" << m->dump();
    int r = p->con.cur_row, c = p->con.cur_col;
    p->con.cur_row = row;
    p->con.cur_col = col;
    toggle_tag(*p);
    p->con.cur_row = r;
    p->con.cur_col = c;
  }
  bool tagged(const std::string& name) const {
    auto [row, col] = cell_of(name);
    return row >= 0 && marker_tagged(cell_marker(*p, row, col));
  }
  void cursor_to(const std::string& name) {
    auto [row, col] = cell_of(name);
    ASSERT_GE(row, 0) << name;
    p->con.cur_row = row;
    p->con.cur_col = col;
  }
  // A key pressed while the screen waits: behind a mouse move, so a look at the keyboard
  // between files does not take it.
  void answer(uint16_t k) {
    m->mouse_move(40, 12);
    m->key(k);
  }
  // Runs a screen; false when it was still waiting when the script ran out.
  template <class F>
  bool run(F&& screen) {
    try {
      screen(*p);
      return true;
    } catch (const ScriptEnd&) {
      return false;
    }
  }
  // Every screen the user is shown (at each pause, wait and present), for windows that
  // stay only for a moment.
  void watch_pauses() {
    auto look = [this] {
      std::string s = m->dump();
      if (seen.empty() || seen.back() != s) seen.push_back(s);
    };
    m->on_sleep = [look](int) { look(); };
    m->on_present = look;
  }
  bool seen_text(const std::string& text) const {
    for (const auto& s : seen)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }
  bool low_chime() const { return sounded(*m, kLowChime); }

  TempDir disk;
  std::unique_ptr<HeadlessMachine> m;
  std::unique_ptr<PrintCore> p;
  std::vector<std::string> seen;
};

}  // namespace qv::test
