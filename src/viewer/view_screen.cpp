// The viewer's text area, row 24, and what follows a move: the page drawn again, and the
// jump to the last full page near the end.
#include "viewer/view_screen.h"

#include "console/dialogs.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "viewer/view_commands.h"
#include "viewer/viewer_state.h"

namespace qv {

namespace {

constexpr int kEncodingTagCol = 14;  // row 24, columns 14-17

}  // namespace

Viewing::Viewing(PrintCore& core, ViewerState& s)
    : p(core), state(s), area(core), w(core.dos(), core.work_buffer, area) {}

void ViewTextArea::clear_text_area() {
  mouse_hide(p_);
  qv::clear_text_area(p_);
  mouse_show(p_);
}

void ViewTextArea::scroll_text_up() {
  bool scrolled = false;  // the window keeps the once-per-draw rule
  mouse_hide(p_);
  qv::scroll_text_up(p_, scrolled);
  mouse_show(p_);
}

void ViewTextArea::scroll_text_down() {
  bool scrolled = false;
  mouse_hide(p_);
  qv::scroll_text_down(p_, scrolled);
  mouse_show(p_);
}

// Not saved: the page drawn afterwards covers it.
void ViewTextArea::show_reading_box() {
  Keeper kept(p_, keep::place | keep::window);
  set_window(p_, 7, 30, 9, 50);
  clear_window(p_);
  draw_frame(p_);
  put_string_at(p_, 8, 32,
                "\x01Reading \x01"
                "file ... ");
  kept.restore();
  p_.machine.present();
}

void view_draw_bar(Viewing& v) {
  PrintCore& p = v.p;
  ConsoleState& c = p.con;
  Keeper kept(p, keep::cursor | keep::locate);
  mouse_hide(p);
  clear_area(p, 24, 0, 24, 79, p.con.menu_attr);
  c.cur_attr = p.settings.highlite_attr;
  draw_fields(p, view_bar_fields());
  for (size_t i = 0; i < v.shown_name.size(); ++i)
    put_cell(p, 24, 1 + static_cast<int>(i), v.shown_name[i], p.settings.mark_attr);
  // Which encoding the file is shown in, after the name.
  const char* tag = v.utf8 ? "UTF8" : "437 ";
  for (int i = 0; i < 4; ++i) put_cell(p, 24, kEncodingTagCol + i, static_cast<uint8_t>(tag[i]), p.settings.mark_attr);
  kept.restore();
  mouse_show(p);
}

void view_after_move(Viewing& v) {
  if (view_draw(v)) view_draw_bar(v);
  if (v.w.at_end != view_at_end::no && v.screen_line_feeds <= 12) {
    v.w.view_end();
    view_draw(v);
  }
}

void view_redraw(Viewing& v) {
  if (v.fits_one_screen) v.w.view_home();
  v.area.clear_text_area();
  view_draw(v);
}

}  // namespace qv
