// The viewer on a headless machine whose drive C: is a temporary directory, with the
// browser cursor standing on a name written into the list's cells.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "support/screen_fixture.h"
#include "viewer/viewer.h"
#include "viewer/viewer_state.h"

namespace qv {

struct ViewerTest : test::ScreenTest<PrintCore> {
  ViewerTest() {
    p.settings.normal_attr = 0x07;
    p.settings.highlite_attr = 0x31;
    p.settings.mark_attr = 0x1E;
    p.con.menu_attr = 0x1E;
    p.settings.filter_on = 0;
    p.settings.mouse_scroll_speed = 80;
    // The browser underneath: a recognisable pattern, and the name under the cursor.
    for (int i = 0; i < 80 * 25; ++i) {
      m.video()[i * 2] = static_cast<uint8_t>('a' + i % 26);
      m.video()[i * 2 + 1] = 0x1B;
    }
    p.con.cur_row = 5;
    p.con.cur_col = 1;
    p.con.cur_attr = 0x4F;
  }
  void on_file(const std::string& name, const std::string& bytes) {
    disk.write(name, bytes);
    on_name(name);
  }
  void on_name(std::string name) {
    unstrand();
    for (char& c : name) c = static_cast<char>(toupper(c));
    name.resize(12, ' ');
    for (int i = 0; i < 12; ++i) m.video()[(5 * 80 + 1 + i) * 2] = static_cast<uint8_t>(name[i]);
  }
  // Views until the script runs out (true: still in the viewer) or the viewer leaves.
  // A viewer the script left open is closed first, as Esc would.
  void unstrand() {
    if (!stranded) return;
    set_window(p, 0, 0, 24, 79);
    close_window(p);
    p.con.cur_row = 5;
    p.con.cur_col = 1;
    stranded = false;
  }
  bool view() {
    unstrand();
    stranded = !test::run_until_script_end([&] { view_file(p, state); });
    return stranded;
  }
  // The left button held on row 24 at a column for a number of mouse polls, then released.
  void hold(int col, int polls) {
    m.mouse_move(col, 24);
    m.mouse_button(0, true);
    for (int i = 0; i < polls; ++i) m.mouse_move(col, 24);
    m.mouse_button(0, false);
  }

  ViewerState state;
  bool stranded = false;
};

// Lines "L0" ... of a file; each ends in a line feed unless final_lf is false.
inline std::string numbered(int count, bool final_lf = true) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += "L" + std::to_string(i);
    if (i + 1 < count || final_lf) s += "\n";
  }
  return s;
}

}  // namespace qv
