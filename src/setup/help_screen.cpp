// The help page: the browser's keys, the colour legend and the function key panel.
#include "browser/browser_keys.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/bar_refresh.h"
#include "setup/help_keys.h"
#include "setup/help_texts.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

// The strip's four columns hold the key labels from column 61, and the legend and key names start
// at 65, so one blank column parts them.
constexpr int kStripLeft = 60, kStripRight = 63, kLegendCol = 65, kPanelKeyCol = 61;
constexpr int kPointerCol = 55;

void draw_strip(PrintCore& p) {
  // The cells are written directly, character byte first and attribute second, so the pointer is
  // taken off the screen until the strip is done.
  mouse_hide(p);
  for (int row = 1; row <= 23; ++row) {
    for (int col = kStripLeft; col <= kStripRight; ++col) {
      uint8_t* cell = cell_at(p, row, col);
      cell[0] = ' ';
      cell[1] = p.settings.highlite_attr;
    }
  }
  mouse_show(p);
}

void draw_legend(PrintCore& p) {
  const SettingsRecord& s = p.settings;
  // Each new line in the legend texts returns to win_left, which keeps the blocks in this column.
  // They follow one another without a new position: today at row 1, directories at row 4, tagged
  // files at row 7.
  p.con.win_left = kLegendCol;
  p.con.cur_row = 1;
  p.con.cur_col = kLegendCol;
  locate(p);
  p.con.cur_attr = s.today_attr;
  put_string(p, kLegendToday);
  p.con.cur_attr = s.highlite_attr;
  put_string(p, kLegendDirectories);
  p.con.cur_attr = s.mark_attr;
  put_string(p, kLegendTagged);
}

void draw_panel(PrintCore& p) {
  for (int i = 0; i < kFunctionKeyLines; ++i) {
    // Seven lines take rows 11, 13 and so on to 23, the last row inside the frame. An eighth would
    // land on row 25, outside the window.
    int row = 11 + 2 * i;
    p.con.cur_attr = p.settings.highlite_attr;
    put_string_at(p, row, kPanelKeyCol, kFunctionKeys[i].key);
    p.con.cur_attr = p.settings.normal_attr;
    put_string_at(p, row, kLegendCol, kFunctionKeys[i].name);
  }
}

void draw_help_page(PrintCore& p) {
  p.con.cur_attr = p.settings.normal_attr;
  set_window(p, 0, 0, 24, 79);
  open_window(p);
  draw_frame(p);
  for (int i = 0; i < kHelpPageRows; ++i) put_string_at(p, 1 + i, 2, kHelpPage[i]);
  draw_strip(p);
  draw_legend(p);
  draw_panel(p);
  // draw_legend leaves win_left at its own column, so the page's left edge is put back here.
  p.con.win_left = 0;
}

using A = HelpPageAction;

// A key missing from this table gives the loop's fallback, close. F1 and F8 are therefore listed
// although they do nothing, or pressing them would close the page.
constexpr KeyBinding<A> kKeys[] = {
    {key::f1, KeyMatch::extended, A::stay, "Help"},
    {key::f2, KeyMatch::extended, A::margins, "Select Margins"},
    {key::f4, KeyMatch::extended, A::printer_model, "Pick Printer"},
    {key::f5, KeyMatch::extended, A::make_directory, "Make Directory"},
    {key::f8, KeyMatch::extended, A::stay, "Inspect File"},
    {key::f9, KeyMatch::extended, A::info, "Info"},
    {key::f10, KeyMatch::extended, A::mouse_keys, "Mouse Help"},
};

// Runs one key's action; false when the page closes. changed: F5 made a directory.
bool handle(PrintCore& p, A a, bool& changed) {
  switch (a) {
    case A::close:
      return false;
    case A::stay:
      return true;
    case A::margins:
      print_options(p, true);
      return true;
    case A::printer_model:
      install_printer_model(p);
      return true;
    // The action stands to the left of the || so that a second F5 still runs after changed is
    // true, and a later false does not clear it. Without an F5 entry in the key table the page
    // just stays.
    case A::make_directory:
      // The browser's own F5: the make-directory screen the frame put in its key table.
      if (const KeyAction* k = find_key_action(p.keys, key::f5)) changed = k->action() || changed;
      return true;
    case A::info:
      info_screen(p, true);
      return true;
    case A::mouse_keys:
      show_key_summary(p, KeySummary::mouse_keys);
      return false;
  }
  return false;
}

}  // namespace

std::span<const KeyBinding<HelpPageAction>> help_page_key_map() { return kKeys; }

bool help_screen(PrintCore& p) {
  Keeper kept(p, keep::screen | keep::locate | keep::hardware);
  draw_help_page(p);
  // The button press that opened the page may still be down; unless it is released first, the loop
  // would take it as the press that closes the page.
  mouse_wait_release(p);
  bool changed = false;
  // Each screen opened from here closes over the page again; any other key or a button
  // closes the page.
  run_screen_loop(
      p, ScreenKeys<A>{kKeys, A::close, [&p] { return p.mouse.any_button != 0; }},
      [] { return Turn::wait; }, [&p, &changed](A a, uint16_t) { return handle(p, a, changed); },
      [] { return false; });
  mouse_wait_release(p);
  // Screens opened from the page set windows of their own, so the page's full window is set again
  // before it is closed.
  set_window(p, 0, 0, 24, 79);
  close_window(p);
  refresh_browser_bar(p);
  kept.restore();
  p.mouse.mouse_x = kPointerCol * 8;
  // This must follow the restore, which brings back the caller's cursor row. With the cursor on
  // row 10 the pointer goes to x 440, y 80.
  p.mouse.mouse_y = static_cast<uint16_t>(p.con.cur_row * 8);
  mouse_set_position(p);
  return changed;
}

}  // namespace qv
