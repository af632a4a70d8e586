// The exit sequence after Yes in the quit prompt.
#include "frame/exit_sequence.h"

#include "console/input.h"
#include "console/screen.h"
#include "frame/program.h"
#include "frame/settings_io.h"

namespace qv {

namespace {

// The drive is selected first because the directory change is what decides the result; the drive
// count is not used.
bool back_to_start(Program& p) {
  int drives = 0;
  p.dos().select_drive(p.session.start_drive, drives);
  return p.dos().change_directory(p.session.start_directory.c_str()) == dos_error::ok;
}

void home_cursor(Program& p, int row, int col) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  set_cursor(p);
}

// Leaves the cursor at row 3, column 7, or at the top left corner when clear_on_exit is 1.
void clear_exit_screen(Program& p) {
  clear_screen(p);
  set_window(p, 1, 7, 20, 79);
  p.con.cur_attr = 0x07;
  clear_window(p);
  home_cursor(p, 3, 7);
  if (p.settings.clear_on_exit == 1) {
    clear_screen(p);
    home_cursor(p, 0, 0);
  }
}

}  // namespace

void exit_sequence(Program& p) {
  if (p.mouse.mouse_present) {
    mouse_reset(p);
    mouse_hide(p);
  }
  if (!back_to_start(p)) beep(p, chime::low);
  clear_exit_screen(p);
  show_cursor(p);
  // The result is kept so that the beep comes at once, while the error screen waits until the
  // output handle is closed and the keyboard flags are restored.
  bool saved = save_settings(p);
  if (!saved) beep(p, chime::low);
  if (p.job.output_handle != 0) p.dos().close(p.job.output_handle);
  // Zero means no open handle, here as in the print path.
  p.job.output_handle = 0;
  back_to_start(p);
  restore_keyboard_flags(p);
  if (!saved) show_data_path_error(p);
  p.machine.set_blink(true);
  show_cursor(p);
  set_cursor(p);
}

}  // namespace qv
