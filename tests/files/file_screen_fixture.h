// The file-management screens on a HeadlessMachine over a real temporary tree: drive C:
// is the tree, the program starts in C:\WORK with the list painted as the browser does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/list_cells.h"
#include "files/file_screens.h"
#include "print/print_core.h"
#include "support/browser_fixture.h"

namespace qv::test {

namespace fs = std::filesystem;

class FileScreenTest : public ScreenTest<PrintCore> {
 protected:
  FileScreenTest() : ScreenTest(on_disk_in("WORK")) {}

  void file(const std::string& rel, const std::string& bytes) const { disk.write(rel, bytes); }
  std::string host(const std::string& rel) const { return disk.at(rel); }
  std::string bytes(const std::string& rel) const { return disk.read(rel); }

  // Builds the machine over the tree as it is now and paints the list of C:\WORK, with
  // the cursor bar on the first cell. extra maps more drive letters.
  void start(std::map<int, std::string> extra = {}) {
    shape.more_drives = std::move(extra);
    rebuild();
    paint();
  }
  void paint() {
    (void)scan_directory(p);  // a tree a test broke on purpose shows as it reads
    p.files.write_position = p.files.directories_end;
    sort_group(p);
    paint_file_list(p);
    draw_menu_bar(p);
    p.con.cur_row = kFirstListRow;
    p.con.cur_col = kFirstCellCol;
    p.con.cur_attr = p.settings.cursor_attr;
    paint_cursor_bar(p);
  }
  // The cell that shows name (its first column), or {-1, -1}.
  std::pair<int, int> cell_of(const std::string& name) const {
    for (int col = kFirstCellCol; col <= kLastCellCol; col += kCellStep)
      for (int row = kFirstListRow; row <= kLastListRow; ++row)
        if (m.text(row, col, kNameWidth).substr(0, name.size()) == name &&
            (name.size() == kNameWidth || m.char_at(row, col + name.size()) <= 0x20))
          return {row, col};
    return {-1, -1};
  }
  void tag(const std::string& name) {
    auto [row, col] = cell_of(name);
    ASSERT_GE(row, 0) << name << "\n" << m.dump();
    tag_cell(p, row, col);
  }
  bool tagged(const std::string& name) const {
    auto [row, col] = cell_of(name);
    return row >= 0 && marker_tagged(cell_marker(p, row, col));
  }
  void cursor_to(const std::string& name) {
    auto [row, col] = cell_of(name);
    ASSERT_GE(row, 0) << name;
    p.con.cur_row = row;
    p.con.cur_col = col;
  }
  // Every screen the user is shown (at each pause, wait and present), for windows that
  // stay only for a moment.
  void watch_pauses() {
    auto look = [this] {
      std::string s = m.dump();
      if (seen.empty() || seen.back() != s) seen.push_back(s);
    };
    m.on_sleep = [look](int) { look(); };
    m.on_present = look;
  }
  bool seen_text(const std::string& text) const {
    for (const auto& s : seen)
      if (s.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> seen;
};

}  // namespace qv::test
