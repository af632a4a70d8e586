// The main loop's restart and its turns.
#include "frame/main_loop.h"

#include <cstring>

#include "browser/browser.h"
#include "console/input.h"
#include "console/screen.h"
#include "console/window.h"
#include "frame/print_path.h"
#include "frame/program.h"

namespace qv {

namespace {

// Clears the whole screen, then frames rows 0 to 2 alone. The window is set back to the full
// screen at the end, or later window work would stay inside those three rows.
void draw_top_frame(Program& p) {
  set_window(p, 0, 0, 24, 79);
  p.con.cur_attr = p.settings.normal_attr;
  clear_window(p);
  set_window(p, 0, 0, 2, 79);
  draw_frame(p);
  set_window(p, 0, 0, 24, 79);
}

void cursor_to_first_cell(Program& p) {
  p.con.cur_row = 5;
  p.con.cur_col = 1;
  locate(p);
}

ScanOutcome restart_once(Program& p, bool pointer_kept) {
  BrowserState& b = p.browser;
  std::memset(b.copies_table, 1, sizeof b.copies_table);
  p.con.menu_attr = p.settings.mark_attr;
  draw_top_frame(p);
  ScanOutcome scanned = scan_directory(p);
  sort_group(p);
  paint_file_list(p);
  cursor_to_first_cell(p);
  draw_menu_bar(p);
  draw_title_line(p);
  if (p.files.entry_count > kPageEntries) draw_page_down_label(p);
  cursor_to_first_cell(p);
  mouse_browser_range(p);
  if (p.mouse.mouse_present && !pointer_kept) {
    b.pointer_x = p.mouse.mouse_x;
    b.pointer_y = p.mouse.mouse_y;
  }
  return scanned;
}

}  // namespace

// A failed scan that moved to the start drive or the root reads again at once; the scan
// makes sure that a scan that would fail the same way again does not ask.
void restart_main_loop(Program& p, bool pointer_kept) {
  while (restart_once(p, pointer_kept) == ScanOutcome::read_again) pointer_kept = false;
}

LoopStep main_loop_turn(Program& p) {
  p.job.page_range_print = false;
  p.mouse.mouse_x = p.browser.pointer_x;
  p.mouse.mouse_y = p.browser.pointer_y;
  mouse_set_position(p);
  flush_keys(p);
  BrowserExit ran = run_browser(p);
  if (p.job.page_range_print) {  // Ctrl-P
    print_path(p, true);
    return LoopStep::turn;
  }
  if (ran.restart) return LoopStep::restart;
  return dispatch(p, ran.command);
}

void run_main_loop(Program& p) {
  restart_main_loop(p);
  for (;;) {
    LoopStep step = main_loop_turn(p);
    if (step == LoopStep::exit) return;
    if (step == LoopStep::restart || step == LoopStep::restart_pointer_kept)
      restart_main_loop(p, step == LoopStep::restart_pointer_kept);
  }
}

}  // namespace qv
