// Start-up, in the order the program has always kept. Several steps had work only on
// the PC and have none on a host: the program segment prefix and the memory block
// resize (the host owns the process's memory), and the critical-error handler (the host
// file services already fail with an error code instead of prompting). Their places are
// marked below so the order stays readable.
#include "frame/startup.h"

#include "browser/browser.h"
#include "console/input.h"
#include "console/screen.h"
#include "frame/config_path.h"
#include "frame/program.h"
#include "frame/settings_io.h"
#include "frame/title_screen.h"
#include "print/print_engine.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {


void read_start_directory(Program& p) {
  std::string dir;
  if (p.dos().current_directory(0, dir) != dos_error::ok) dir.clear();
  p.session.start_directory = "\\" + dir;
}

void remember_start(Program& p) {
  SessionFacts& f = p.session;
  f.start_drive = static_cast<uint8_t>(p.dos().current_drive());
  p.dos().select_drive(f.start_drive, f.logical_drives);
  read_start_directory(p);
}

void load_or_default(Program& p) {
  if (load_settings(p)) return;
  beep(p, chime::low);
  // The info window, drawn and closed at once, tells whether this is VGA in colour.
  if (info_screen(p, false)) load_bright_colours(p);
}

void return_to_start(Program& p) {
  SessionFacts& f = p.session;
  p.dos().select_drive(f.start_drive, f.logical_drives);
  p.dos().change_directory(f.start_directory.c_str());
  read_start_directory(p);
}

void pointer_to_browser(Program& p) {
  mouse_browser_range(p);
  p.mouse.mouse_x = 13 * 8;
  p.mouse.mouse_y = 5 * 8;
  mouse_set_position(p);
  mouse_show(p);
}

}  // namespace

void load_bright_colours(Program& p) {
  SettingsRecord& s = p.settings;
  s.normal_attr = 0x70;
  s.highlite_attr = 0xB1;
  s.mark_attr = 0xE4;
  s.cursor_attr = 0x0A;
  s.today_attr = 0x7E;
}

void start_up(Program& p) {
  // Program segment prefix, memory block resize: nothing to do on a host.
  detect_video(p);
  // Critical-error handler: host file services never prompt.
  mouse_reset(p);
  p.dos().version(p.session.dos_major, p.session.dos_minor);
  save_keyboard_flags(p);
  // Opening each destination here kept nothing: the print menu and the job open theirs
  // again. On a host it would load the print system's library (5 MB) and ask its
  // server, before the first frame; so start-up only steps through them.
  for (int i = 0; i < 3; ++i) step_output_device(p);
  build_config_path(p);
  hide_cursor(p);
  clear_screen(p);
  remember_start(p);
  load_or_default(p);
  mouse_text_cursor(p);
  set_sort_label(p);
  return_to_start(p);
  if (p.settings.show_title != 0) show_title_screen(p);
  reset_output_buffer(p);
  pointer_to_browser(p);
  p.files.entry_count = 0;
}

}  // namespace qv
