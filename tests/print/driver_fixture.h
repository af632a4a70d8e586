// A program on a headless machine with files on drive C:, the browser list painted and
// OUT.PRN open as the output device, for running whole print jobs.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/browser.h"
#include "browser/list_cells.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "support/browser_fixture.h"

namespace qv::test {

// Cells of the list: column c (0-5) of the row, in screen order down each column.
inline int cell_col(int c) { return 1 + 13 * c; }

struct DriverTest : ScreenTest<PrintCore> {
  DriverTest() { p.settings.header_off = 1; }

  void write(const std::string& name, const std::string& text) { disk.write(name, text); }
  // Scans and paints the list; the cursor on the first cell.
  void paint() {
    (void)scan_directory(p);
    p.browser.page_start = 0;
    paint_file_list(p);
    p.con.cur_row = 5;
    p.con.cur_col = 1;
  }
  void tag(int row, int col = 1) { tag_cell(p, row, col); }
  void cursor(int row, int col = 1) {
    p.con.cur_row = row;
    p.con.cur_col = col;
  }
  // The preview of the file under the cursor, as Alt-P in the browser starts it.
  void preview() {
    uint8_t name[13] = {};
    read_cursor_name(p, name);
    preview_pages(p, name);
  }
  void open_output() {
    uint16_t h = 0;
    ASSERT_EQ(p.dos().create("OUT.PRN", 0, h), 0);
    p.job.output_handle = h;
  }
  // The print path around print_job: output open, job, handles closed.
  std::string run_job() {
    open_output();
    clear_page_range(p);
    reset_job_flags(p);
    print_job(p);
    p.dos().close(p.job.output_handle);
    return disk.read("OUT.PRN");
  }
  bool tagged(int row, int col = 1) { return marker_tagged(m.char_at(row, col + 12)); }
  static int count(const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
  }
};

}  // namespace qv::test
