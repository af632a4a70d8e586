// A browser on a real temporary directory tree mapped as drive C:, started in a
// subdirectory of it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "support/browser_fixture.h"
#include "support/temp_dir.h"

namespace qv {

namespace fs = std::filesystem;

struct TempTree {
  TempTree() {
    std::string pattern = (fs::temp_directory_path() / "qv_browser_XXXXXX").string();
    root = mkdtemp(pattern.data());
  }
  ~TempTree() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  void file(const std::string& rel, const std::string& text = "x\r\n") {
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  void dir(const std::string& rel) { fs::create_directories(root / rel); }
  fs::path root;
};

inline HostDosConfig dos_in(const TempTree& t, const std::string& start) {
  HostDosConfig c;
  c.drives = {{2, t.root.string()}};
  c.start_directory = (t.root / start).string();
  return c;
}

struct DosBrowserTest : ::testing::Test {
  explicit DosBrowserTest(const std::string& start = "WORK") : start_dir(start) {}
  void SetUp() override {
    tree.dir(start_dir);
    build();
  }
  // The machine reads the tree when it starts: make the files first, then build.
  void build() {
    p.reset();
    m = std::make_unique<HeadlessMachine>(dos_in(tree, start_dir));
    p = std::make_unique<BrowserCore>(*m);
    mouse_reset(*p);
    p->flags.start_drive = static_cast<uint8_t>(p->dos().current_drive());
  }
  // A restart: scan, sort the files, paint.
  void restart() {
    BrowserCore& q = *p;
    scan_directory(q);
    q.files.write_position = q.files.directories_end;
    sort_group(q);
    paint_file_list(q);
    draw_menu_bar(q);
    draw_title_line(q);
    draw_page_down_label(q);
    q.con.cur_row = 5;
    q.con.cur_col = 1;
  }
  std::string name(int i) { return entry_name(p->files.entries[i]); }
  std::string cell(int row, int col) {
    std::string s;
    for (int i = 0; i < 12; ++i) {
      uint8_t ch = m->char_at(row, col + i);
      if (ch <= 0x20) break;
      s.push_back(static_cast<char>(ch));
    }
    return s;
  }

  std::string start_dir;
  TempTree tree;
  std::unique_ptr<HeadlessMachine> m;
  std::unique_ptr<BrowserCore> p;
};

}  // namespace qv
