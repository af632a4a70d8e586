// The viewer's keys and the fields of row 24 under the left button.
#include "browser/browser_parts.h"
#include "console/input.h"
#include "print/print_core.h"
#include "viewer/view_commands.h"
#include "viewer/view_screen.h"
#include "viewer/viewer_state.h"

namespace qv {

namespace {

// The words for n and N share the high byte 0x31 and differ only in the low one, 0x6E against
// 0x4E, so the case of the letter lives in the low byte.
constexpr uint16_t kKeyU = 0x1675, kKeyV = 0x2F76, kKeySlash = 0x352F, kKeyLowerN = 0x316E, kKeyUpperN = 0x314E;

// Next and Previous need the exact match: by scan alone n and N would be the same key, and the
// earlier entry would take both.
constexpr KeyBinding<ViewAction> kKeys[] = {
    {kKeyV, KeyMatch::scan, ViewAction::eol_marks, nullptr},
    {key::f1, KeyMatch::scan, ViewAction::box_off, nullptr},
    {key::f2, KeyMatch::scan, ViewAction::box_on, nullptr},
    {key::esc, KeyMatch::exact, ViewAction::leave, nullptr},
    {key::pgdn, KeyMatch::scan, ViewAction::page_down, nullptr},
    {key::pgup, KeyMatch::scan, ViewAction::page_up, nullptr},
    {key::home, KeyMatch::scan, ViewAction::home, nullptr},
    {key::down, KeyMatch::scan, ViewAction::line_down, nullptr},
    {key::up, KeyMatch::scan, ViewAction::line_up, nullptr},
    {key::end, KeyMatch::scan, ViewAction::end, nullptr},
    {kKeySlash, KeyMatch::exact, ViewAction::find, "[/] Find text"},
    {kKeyLowerN, KeyMatch::exact, ViewAction::find_next, "[n] Next"},
    {kKeyUpperN, KeyMatch::exact, ViewAction::find_previous, "[N] Previous"},
    {kKeyU, KeyMatch::scan, ViewAction::encoding, "[U] UTF-8"},
};

// Every byte of a label shows, the tildes too.
constexpr Field<ViewAction> kBar[] = {
    {24, 1, 18, nullptr, ViewAction::none},  // the file name, in its own colour
    {24, 19, 26, "[~Esc~~]", ViewAction::leave},
    {24, 29, 39, "[~Page\xF9Up~]", ViewAction::page_up},
    {24, 41, 43, "[\x18]", ViewAction::line_up},
    {24, 45, 47, "[\x19]", ViewAction::line_down},
    {24, 49, 59, "[~Page\xF9"
                 "Dn~]",
     ViewAction::page_down},
    {24, 64, 71, "[~Home~]", ViewAction::home},
    {24, 73, 79, "[~End~]", ViewAction::end},
};

// Clicks from this column on move the window, so a file on one screen ignores them.
constexpr int kMoveFieldsFrom = 27;

void pause(Viewing& v, int times) {
  for (int i = 0; i < times; ++i) browser_ui::scroll_delay(v.p);
}

// The window's move for a moving action.
void move(ViewWindow& w, ViewAction a) {
  // An action without a case leaves the window where it is, so a new moving action needs its case
  // here as well as a place in the range is_move tests.
  switch (a) {
    case ViewAction::page_down:
      return w.view_page_down();
    case ViewAction::page_up:
      return w.view_page_up();
    case ViewAction::home:
      return w.view_home();
    case ViewAction::line_down:
      return w.view_line_down();
    case ViewAction::line_up:
      return w.view_line_up();
    case ViewAction::end:
      return w.view_end();
    default:
      return;
  }
}

// Relies on the order of ViewAction: page_up, page_down, line_up, line_down, home and end stand
// together. An action put between them would count as a move.
bool is_move(ViewAction a) { return a >= ViewAction::page_up && a <= ViewAction::end; }

}  // namespace

std::span<const KeyBinding<ViewAction>> view_key_map() { return kKeys; }
std::span<const Field<ViewAction>> view_bar_fields() { return kBar; }

// The switches, the searches and leaving return from the switch, so they work on a file that fits
// one screen too; only the moves and the plain redraw reach the checks below it.
void view_key(Viewing& v, ViewAction a) {
  switch (a) {
    case ViewAction::eol_marks:
      v.state.eol_marks ^= 1;
      return view_redraw(v);
    case ViewAction::box_off:
    case ViewAction::box_on:
      // Sets the state rather than flipping it, so pressing F1 twice leaves the box view off.
      v.state.box_view = a == ViewAction::box_on;
      return view_redraw(v);
    case ViewAction::leave:
      // Only marks the end: command_loop's key handler returns !v.done, which stops the loop, and
      // view_file then closes the file and restores the screen.
      v.done = true;
      return;
    case ViewAction::encoding:
      v.utf8 = !v.utf8;
      view_draw_bar(v);
      return view_redraw(v);
    case ViewAction::find:
      return view_find_ask(v);
    case ViewAction::find_next:
    case ViewAction::find_previous:
      return view_find_again(v, a == ViewAction::find_next);
    default:
      break;
  }
  if (v.fits_one_screen) return;
  if (!is_move(a)) {
    view_draw(v);  // the same page again
    return;
  }
  // Tested before the move, so at the end of the file Page Down changes neither the window nor the
  // page.
  if (a == ViewAction::page_down && v.w.at_end == view_at_end::met) return;
  move(v.w, a);
  // hit_top has to be read after the move, and the window sent home before view_after_move deals
  // with the new place.
  if (a == ViewAction::line_up && v.w.hit_top) v.w.view_home();
  view_after_move(v);
}

// held_button calls this on each turn while the left button is down, which is what makes a moving
// field repeat. Column 30 lies in the Page Up field; column 40 is a gap, finds no field and counts
// as none.
void view_click(Viewing& v, int col) {
  const Field<ViewAction>* f = field_at<ViewAction>(kBar, 24, col);
  ViewAction a = f ? f->action : ViewAction::none;
  if (a == ViewAction::leave) {
    // Waits first, so the press that leaves is over before the browser takes the mouse back.
    mouse_wait_release(v.p);
    v.done = true;
    return;
  }
  if (v.fits_one_screen && col >= kMoveFieldsFrom) return;
  // Leaving is dealt with above, so what remains here is the name or a gap; waiting makes one
  // press count once.
  if (!is_move(a)) return mouse_wait_release(v.p);
  bool downward = a == ViewAction::line_down || a == ViewAction::page_down;
  if (downward && v.w.at_end == view_at_end::met) return;
  // Held down, a field repeats at the scroll pace: a page waits before its move, a line after.
  bool page = a == ViewAction::page_up || a == ViewAction::page_down;
  if (page) pause(v, 2);
  move(v.w, a);
  view_after_move(v);
  // Home and End take neither pause.
  if (a == ViewAction::line_up || a == ViewAction::line_down) pause(v, 1);
}

}  // namespace qv
