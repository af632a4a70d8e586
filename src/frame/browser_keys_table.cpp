// The browser's keys that open the print engine's, the setup screens' and file
// management's screens, installed when the program is built.
#include "frame/browser_keys_table.h"

#include "browser/browser.h"
#include "console/input.h"
#include "console/keeper.h"
#include "files/file_screens.h"
#include "frame/program.h"
#include "print/print_engine.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

void copies_key(Program& p) {
  toggle_tag(p);
  if (toggle_tag(p)) ask_copies(p);
}

// Print with a page range; three turns refresh the device name.
void page_range_key(Program& p) {
  for (int i = 0; i < 3; ++i) select_output_device(p);
  p.job.page_range_print = true;  // the main loop prints once the browser returns
}

void preview_key(Program& p) {
  Keeper kept(p, keep::place);
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  preview_pages(p, name);
  kept.restore();
}

void each_turn(Program& p) {
  if (!info_line_on(p)) return;
  show_info_line(p);
  draw_free_space(p);
}

}  // namespace

std::vector<KeyAction> frame_browser_keys(Program& p) {
  using T = KeyThen;
  return {
      {key::hash, [&p] { copies_key(p); }, T::main},
      {key::ctrl_p, [&p] { page_range_key(p); }, T::main, "[Ctrl-P]   Print file from page n to page n"},
      {key::f2,
       [&p] {
         print_options(p);
         draw_menu_bar(p);
       },
       T::main, "Select Margins"},
      {key::f4, [&p] { install_printer_model(p); }, T::main, "Pick Printer"},
      {key::f8, [&p] { inspect_file(p, false); }, T::main, "Inspect File"},
      {key::f9, [&p] { info_screen(p, true); }, T::main, "Info"},
      {key::alt_p, [&p] { preview_key(p); }, T::main, "[Alt-P]    Preview # of pages printed in each P_mode"},
      // The key summaries: Ctrl keys, the mouse (F10), Alt keys.
      {key::ctrl_a, [&p] { show_key_summary(p, KeySummary::ctrl_keys); }, T::main_keep_screen,
       "[Ctrl-A]   This Ctrl-Key Screen"},
      {key::f10, [&p] { show_key_summary(p, KeySummary::mouse_keys); }, T::main_keep_screen,
       "Mouse Help"},
      {key::alt_a, [&p] { show_key_summary(p, KeySummary::alt_keys); }, T::loop_keep_screen,
       "[Alt-A]    This Alt-Key Screen"},
      // File management on the entry under the cursor and in the current directory.
      {key::alt_d,
       [&p] {
         beep(p, chime::low);
         delete_entry(p);
       },
       T::main, "[Alt-D]    Delete File under cursor"},
      // These two return whether the directory changed.
      {key::f5, [&p] { return make_directory(p); }, T::main, "Make Directory"},
      {key::alt_r, [&p] { return rename_entry(p); }, T::main,
       "[Alt-R]    Rename file under cursor"},
      {key::alt_i, [&p] { toggle_info_line(p); }, T::loop,
       "[Alt-I]    Toggle on/off Information Display."},
      // The mouse: button exchange, the viewer's scroll speed.
      {key::ctrl_b, [&p] { toggle_mouse_buttons(p); }, T::main,
       "[Ctrl-B]   Toggle Mouse Left/Right buttons"},
      {key::ctrl_s, [&p] { set_scroll_speed(p); }, T::main, "[Ctrl-S]   Set Mouse Scroll Speed (view)"},
      // New colours: the main loop draws everything again.
      {key::alt_c, [&p] { colour_setup(p, p.setup); }, T::main_restart, "[Alt-C]    Change Colors"},
  };
}

void install_browser_keys(Program& p) {
  p.keys.keys = frame_browser_keys(p);
  p.keys.each_turn = [&p] { each_turn(p); };
}

}  // namespace qv
