// Entering the viewer, its command loop, and leaving with the browser screen restored.
#include <algorithm>

#include "browser/browser.h"
#include "console/entry_name.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "host/dos/disk_file.h"
#include "host/dos.h"
#include "print/print_core.h"
#include "print/text_encoding.h"
#include "viewer/view_screen.h"
#include "viewer/viewer.h"
#include "viewer/viewer_state.h"

namespace qv {

namespace {

constexpr uint16_t kNoHandle = 0;
// Row 24's name field, columns 1 to 12: a longer name shows "..." and its tail.
constexpr size_t kNameRoom = 12;

// Opens the file for reading and takes its size. Only disk files are viewed: a device, a
// FIFO or a socket could block the viewer, so those leave as a file that does not open.
bool open_for_viewing(PrintCore& p, const uint8_t* name, uint16_t& handle, uint64_t& size) {
  const char* n = reinterpret_cast<const char*>(name);
  uint16_t attr = 0;
  return p.dos().get_attributes(n, attr) == dos_error::ok &&
         open_disk_file(p.dos(), n, attr, handle, size);
}

// "EMPTY FILE!" stays two seconds, or until a key ends it at once (that key is taken, as
// a notice's key is; keys typed after it reach the browser). A kernel file that says it
// is empty, such as the kernel's message queue, must not hold the user for the pause.
void empty_file(Viewing& v) {
  PrintCore& p = v.p;
  p.con.cur_attr = p.settings.normal_attr;
  put_string_at(p, 12, 35, "EMPTY FILE!");
  beep(p, chime::low);
  constexpr int kSteps = 20, kStep = 10;  // two seconds in tenths
  for (int i = 0; i < kSteps && !key_waiting(p); ++i) delay(p, kStep);
  if (key_waiting(p)) read_key(p);
}

void first_page(Viewing& v, uint16_t handle) {
  v.w.attach(handle);
  v.fits_one_screen = 0;
  v.first_page_line_feeds = 1;
  v.w.view_home();
  view_draw(v);
  if (v.first_page_line_feeds <= 24) {
    v.fits_one_screen = 1;
    v.w.at_end = view_at_end::no;
  }
  view_draw_bar(v);
}

// Ahead of each wait: a button held down acts at once, the right one leaves, the left one
// repeats its field.
Turn held_button(Viewing& v) {
  PrintCore& p = v.p;
  if (v.done) return Turn::done;
  if (!p.mouse.mouse_present) return Turn::wait;
  mouse_poll(p);
  if (p.mouse.mouse_right == 1) {
    mouse_wait_release(p);
    v.done = true;
    return Turn::done;
  }
  if (!p.mouse.mouse_left) return Turn::wait;
  view_click(v, p.mouse.mouse_x / 8);
  // Held down, the field repeats: let the screen out and the release in, no nap.
  if (!v.done) p.machine.wait_input(0);
  return Turn::taken;
}

void command_loop(Viewing& v) {
  PrintCore& p = v.p;
  ScreenKeys<ViewAction> keys{view_key_map(), ViewAction::redraw,
                              [&p] { return p.mouse.any_button != 0; }};
  run_screen_loop(
      p, keys, [&v] { return held_button(v); },
      [&v](ViewAction a, uint16_t) {
        view_key(v, a);
        return !v.done;
      },
      [] { return true; });  // a button: the next turn's poll takes it
}

}  // namespace

void view_file(PrintCore& p, ViewerState& state) {
  Viewing v(p, state);
  read_cursor_name(p, v.name);
  v.shown_name = entry_name_cells(p, reinterpret_cast<const char*>(v.name), kNameRoom);
  v.utf8 = file_reads_as_utf8(p, reinterpret_cast<const char*>(v.name), p.job.encoding);
  Keeper kept(p, keep::screen | keep::locate | keep::hardware);
  set_window(p, 0, 0, 24, 79);
  if (!open_window(p)) return;
  p.con.cur_attr = p.settings.normal_attr;
  clear_window(p);
  mouse_set_range(p, 8, 616, 192, 192);
  p.mouse.mouse_x = 352;
  p.mouse.mouse_y = 192;
  mouse_set_position(p);
  view_draw_bar(v);

  uint16_t handle = kNoHandle;
  uint64_t size = 0;
  if (open_for_viewing(p, v.name, handle, size)) {
    if (size == 0) {
      empty_file(v);
    } else {
      first_page(v, handle);
      command_loop(v);
    }
    p.dos().close(handle);
  }

  // The characters beyond code page 437 were the viewer's: the list has none.
  std::fill_n(p.machine.cell_chars(), kScreenCells, char32_t{0});
  set_window(p, 0, 0, 24, 79);
  close_window(p);
  kept.restore();
  mouse_browser_range(p);
  cell_to_mouse(p);
  mouse_set_position(p);
}

}  // namespace qv
