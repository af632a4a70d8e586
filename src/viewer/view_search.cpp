// Search in the viewer: / asks for a text on row 24, n and N find it again. The window
// moves so that the line holding the match is on top (the last full page near the end),
// the match highlighted; Esc stops a long search and no match leaves the window alone.
#include "console/dialogs.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/line_field.h"
#include "console/screen.h"
#include "print/print_core.h"
#include "viewer/view_find.h"
#include "viewer/view_screen.h"
#include "viewer/viewer_state.h"

namespace qv {

namespace {

constexpr int kPromptCol = 1, kFieldCol = 12, kFieldWidth = kFindMax + 2;
constexpr uint8_t kCancelled = 0xFF;

// Row 24 as a question; false when it was left empty or cancelled.
bool ask_text(Viewing& v) {
  PrintCore& p = v.p;
  Keeper kept(p, keep::cursor | keep::locate | keep::colour);
  mouse_hide(p);
  clear_area(p, 24, 0, 24, 79, p.con.menu_attr);
  p.con.cur_attr = p.settings.highlite_attr;
  write_at(p, 24, kPromptCol, "Find text:");
  uint8_t line[kFindMax + 4] = {kFindMax};
  p.con.cur_attr = p.settings.mark_attr;
  p.con.cur_row = 24;
  p.con.cur_col = kFieldCol;
  show_cursor(p);
  read_line_in_field(p, line, kFieldWidth);
  hide_cursor(p);
  kept.restore();
  mouse_show(p);
  if (line[1] == kCancelled || line[1] == 0) return false;
  v.state.find = find_text(line + 2, line[1]);
  return true;
}

// The start of the line holding pos.
uint64_t line_start(ViewWindow& w, uint64_t pos) {
  uint64_t at = pos;
  return w.back_to_line_feed(at) ? at + 1 : 0;
}

// The line after the one starting at pos, or pos on the last line.
uint64_t next_line(ViewWindow& w, uint64_t pos) {
  uint64_t at = pos;
  uint8_t kept = w.at_end;
  bool more = w.skip_past_line_feed(at);
  w.at_end = kept;
  return more ? at : pos;
}

void show_match(Viewing& v, uint64_t at) {
  ViewWindow& w = v.w;
  v.marked = true;
  v.mark_from = at;
  v.mark_to = at + v.state.find.length;
  v.mark_line = line_start(w, at);
  if (v.fits_one_screen) {
    view_draw(v);
    return;
  }
  w.top = v.mark_line;
  w.at_end = view_at_end::no;
  w.hit_top = 0;
  w.shifted = 1;  // a jump: the page is drawn on a clear area
  view_after_move(v);
}

void run(Viewing& v, bool forward, uint64_t from) {
  PrintCore& p = v.p;
  uint64_t at = 0;
  auto stop = [&p] { return esc_waiting(p); };
  FindResult r = forward ? find_forward(v.w, v.state.find, from, stop, at)
                         : find_backward(v.w, v.state.find, from, stop, at);
  if (r == FindResult::found) return show_match(v, at);
  if (r == FindResult::none) beep(p, chime::low);
  view_draw(v);  // the same page: the search may have cleared the text area
}

}  // namespace

void view_find_ask(Viewing& v) {
  bool asked = ask_text(v);
  view_draw_bar(v);
  if (!asked) return;
  v.marked = false;
  run(v, true, v.fits_one_screen ? 0 : v.w.top);
}

void view_find_again(Viewing& v, bool forward) {
  if (v.state.find.length == 0) return beep(v.p, chime::low);
  // From the match while the page shows it, else from the top line: forward from the
  // line after the match (the top line itself), backward from the line's start.
  uint64_t top = v.w.top;
  bool on_page = v.marked && v.mark_line >= top && v.mark_line < v.page_end;
  if (!forward) return run(v, false, on_page ? v.mark_line : top);
  run(v, true, on_page ? next_line(v.w, v.mark_line) : top);
}

}  // namespace qv
