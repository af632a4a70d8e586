// The viewer's keys and the fields of row 24 under the left button.
#include "browser/browser_parts.h"
#include "console/input.h"
#include "print/print_core.h"
#include "viewer/view_screen.h"
#include "viewer/viewer_state.h"

namespace qv {

namespace {

// Scan codes the viewer acts on whatever the shift keys and Num Lock.
namespace view_scan {
constexpr uint8_t v = 0x2F, f1 = key::scan(key::f1), f2 = key::scan(key::f2),
                  pgdn = key::scan(key::pgdn), pgup = key::scan(key::pgup),
                  home = key::scan(key::home), down = key::scan(key::down), up = key::scan(key::up),
                  end = key::scan(key::end);
}  // namespace view_scan

void pause(Viewing& v, int times) {
  for (int i = 0; i < times; ++i) browser_ui::scroll_delay(v.p);
}

// True when the key moved the window.
bool move_by_key(Viewing& v, uint8_t scan) {
  // The result tells view_key whether view_after_move must redraw the page.
  ViewWindow& w = v.w;
  switch (scan) {
    case view_scan::pgdn:
      // With the end already met there is nothing below, so the key reports no move.
      if (w.at_end == view_at_end::met) return false;
      w.view_page_down();
      return true;
    case view_scan::pgup:
      w.view_page_up();
      return true;
    case view_scan::home:
      w.view_home();
      return true;
    case view_scan::down:
      w.view_line_down();
      return true;
    case view_scan::up:
      w.view_line_up();
      // Home clears hit_top again and blanks the text area, so the redraw starts from the first
      // byte.
      if (w.hit_top) w.view_home();
      return true;
    case view_scan::end:
      w.view_end();
      return true;
    default:
      return false;
  }
}

}  // namespace

void view_key(Viewing& v, uint16_t k) {
  uint8_t scan = key::scan(k);
  // The display switches come before the one-screen test below, so they also work on a file that
  // fits one screen.
  if (scan == view_scan::v) {
    v.state.eol_marks ^= 1;
    return view_redraw(v);
  }
  if (scan == view_scan::f1 || scan == view_scan::f2) {
    v.state.box_view = scan == view_scan::f2;
    return view_redraw(v);
  }
  // Only sets the flag; the command loop sees it after this call and view_file does the closing.
  if (key::chr(k) == 0x1B) {
    v.done = true;
    return;
  }
  if (v.fits_one_screen) return;
  if (move_by_key(v, scan)) {
    view_after_move(v);
  } else if (scan != view_scan::pgdn) {
    view_draw(v);  // any other key: the same page again
  }
}

void view_click(Viewing& v, int col) {
  PrintCore& p = v.p;
  ViewWindow& w = v.w;
  // The file name's side of the bar does nothing, but waiting for the release keeps a held button
  // from being polled again and again.
  if (col <= 18) return mouse_wait_release(p);
  if (col <= 26) {
    mouse_wait_release(p);
    v.done = true;
    return;
  }
  // Every field from here on moves the page, which a one-screen file does not need.
  if (v.fits_one_screen) return;
  if (col >= 29 && col <= 39) {
    // The move fields do not wait for a release, so a held button repeats them and this delay sets
    // the pace. Page moves pause before acting, line moves after drawing.
    pause(v, 2);
    w.view_page_up();
    view_after_move(v);
  } else if (col >= 41 && col <= 43) {
    w.view_line_up();
    view_after_move(v);
    pause(v, 1);
  } else if (col >= 45 && col <= 47) {
    // Returns before the delay and the redraw, so holding the button at the end leaves the page
    // alone.
    if (w.at_end == view_at_end::met) return;
    w.view_line_down();
    view_after_move(v);
    pause(v, 1);
  } else if (col >= 49 && col <= 59) {
    if (w.at_end == view_at_end::met) return;
    pause(v, 2);
    w.view_page_down();
    view_after_move(v);
  } else if (col >= 64 && col <= 71) {
    w.view_home();
    view_after_move(v);
  } else if (col >= 73) {
    w.view_end();
    view_after_move(v);
  } else {
    mouse_wait_release(p);  // the gaps between the fields
  }
}

}  // namespace qv
