// The Print pull-down: opening, the idle loop, closing.
#include "setup/print_menu.h"

#include "browser/browser.h"
#include "console/input.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "print/print_core.h"
#include "print/print_engine.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

// Runs the Print pull-down from opening to closing and returns the choice made and any menu-bar
// field to move to. The file name and cell under the browser's cursor are read first, before the
// window covers them. The loop then repaints the mode digits at each idle turn, until a key or
// press handler sets done.
void take_cursor_file(PrintMenu& m) {
  PrintCore& p = m.p;
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  for (int i = 0; i < 13; ++i) p.job.job_file_name[i] = m.cursor_file[i] = name[i];
  // Only the job's copy is forced to end in a zero; cursor_file keeps byte 12 as read.
  p.job.job_file_name[12] = 0;
  m.browser_row = p.con.cur_row;
  m.browser_col = p.con.cur_col;
}

void run_menu(PrintMenu& m) {
  run_screen_loop(
      m.p, ScreenKeys<PrintMenuAction>{print_menu_key_map(), PrintMenuAction::none},
      [&m] {
        if (m.done) return Turn::done;
        paint_mode_digits(m);
        return Turn::wait;
      },
      [&m](PrintMenuAction a, uint16_t k) {
        print_menu_key(m, a, k);
        return !m.done;
      },
      [&m] {
        print_menu_press(m);
        return !m.done;
      });
}

}  // namespace

MenuExit<PrintChoice> print_menu(PrintCore& p) {
  // Three steps round the destinations leave the choice as it was and refresh its name.
  for (int i = 0; i < 3; ++i) select_output_device(p);
  PrintMenu m{p};
  take_cursor_file(m);
  mouse_poll(p);
  uint16_t pointer_x = p.mouse.mouse_x, pointer_y = p.mouse.mouse_y;

  Keeper saved = open_pulldown(p, kPrintMenuFrame);
  // Eight pixels to a cell: column 24, row 8, the row of the preselected Print item.
  p.mouse.mouse_x = 24 * 8;
  p.mouse.mouse_y = 8 * 8;
  mouse_set_position(p);
  draw_print_menu(m);
  mouse_wait_release(p);

  run_menu(m);

  close_pulldown(p, saved);
  p.mouse.mouse_x = pointer_x;
  p.mouse.mouse_y = pointer_y;
  mouse_set_position(p);
  return {m.result, m.towards};
}

}  // namespace qv
