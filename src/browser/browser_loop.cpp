// The browser loop: one turn paints the cursor bar and the title, waits for a key or a
// click and handles it; keys that need the main loop end the run with a command.
#include "browser/bar_fields.h"
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "browser/extended_keys.h"
#include "browser/list_cells.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

namespace {

constexpr int kLoop = -1;     // go on with the next turn
constexpr int kRestart = -2;  // back to the main loop, which reads and draws the listing anew

bool on_cell(const BrowserCore& p) {
  int r = p.con.cur_row, c = p.con.cur_col;
  return r >= kFirstListRow && r <= kLastListRow && c >= kFirstCellCol && c <= kLastCellCol &&
         (c - kFirstCellCol) % kCellStep == 0;
}

void begin_turn(BrowserCore& p) {
  numlock_off(p);
  if (p.browser.skip_repaint) {
    p.browser.skip_repaint = false;
  } else {
    paint_cursor_bar(p);
  }
  draw_program_title(p);
  if (p.browser.cursor_tagged)
    show_copies(p, p.browser.copies_table[copies_slot(p.con.cur_row, p.con.cur_col)]);
  mouse_show(p);
  Keeper kept(p, keep::cursor);
  if (p.keys.each_turn) p.keys.each_turn();
  p.con.cur_attr = p.settings.normal_attr;
  put_string_at(p, 1, 38, "\xBA");
  kept.restore();
}

int space(BrowserCore& p) {
  BrowserState& b = p.browser;
  if (!b.list_nonempty) return ' ';
  toggle_tag(p);
  if (!p.settings.auto_advance) {
    mouse_wait_release(p);
  } else {
    cursor_down(p);
    if (b.from_right_click) {
      cell_to_mouse(p);
      mouse_set_position(p);
    }
  }
  b.from_right_click = false;
  return kLoop;
}

void page_down(BrowserCore& p) {
  next_page(p);
  draw_menu_bar(p);
  draw_title_line(p);
}

int character_key(BrowserCore& p, uint8_t c) {
  switch (c) {
    case 'Q':
    case key::esc_chr:
      return key::esc_chr;
    case '0':
    case '1':
    case '2':
    case '3':
      p.settings.print_mode = static_cast<uint8_t>(c - '0');
      draw_menu_bar(p);
      draw_title_line(p);
      return kLoop;
    case ' ':
      return space(p);
    case key::chr(key::tab):
      toggle_all_tags(p);
      return 0;
    case key::chr(key::ctrl_f):
      toggle_filter(p);
      return 0;
    case key::chr(key::ctrl_n):
      toggle_line_numbers(p);
      return 0;
    case key::chr(key::ctrl_r):
      return kRestart;
    case key::chr(key::ctrl_x):
      toggle_sort_mode(p);
      return kRestart;
    default:
      return c;
  }
}

int extended_key(BrowserCore& p, ExtendedKey a) {
  switch (a) {
    case ExtendedKey::up:
      cursor_up(p);
      return kLoop;
    case ExtendedKey::down:
      cursor_down(p);
      return kLoop;
    case ExtendedKey::left:
      cursor_left(p);
      return kLoop;
    case ExtendedKey::right:
      cursor_right(p);
      return kLoop;
    case ExtendedKey::home:
      paint_cell_state(p);
      p.con.cur_row = kFirstListRow;
      p.con.cur_col = kFirstCellCol;
      return kLoop;
    case ExtendedKey::end:
      paint_cell_state(p);
      p.con.cur_row = p.browser.last_row >= 0 ? p.browser.last_row : kFirstListRow;
      p.con.cur_col = p.browser.last_row >= 0 ? p.browser.last_col : kFirstCellCol;
      paint_cursor_bar(p);
      return kLoop;
    case ExtendedKey::page_down:
      page_down(p);
      return 0;
    case ExtendedKey::help:
      return 'H';
    case ExtendedKey::box_mode:
      toggle_box_mode(p);
      return 0;
    case ExtendedKey::blink:
      toggle_blink(p);
      paint_cursor_bar(p);
      return kLoop;
    case ExtendedKey::auto_advance:
      toggle_auto_advance(p);
      return 0;
    case ExtendedKey::sound:
      toggle_sound(p);
      return 0;
  }
  return kLoop;
}

// A key without a character: its entry in the map, or nothing (Alt-I is the frame's, and
// every other such key is ignored).
int extended_key(BrowserCore& p, uint16_t k) {
  const KeyBinding<ExtendedKey>* b = find_binding(browser_extended_keys(), k);
  return b ? extended_key(p, b->action) : kLoop;
}

// A key of the installed table: its action, then what its entry says.
int table_key(BrowserCore& p, const KeyAction& a) {
  if (a.action()) return kRestart;
  switch (a.then) {
    case KeyThen::loop:
      return kLoop;
    case KeyThen::main:
      return 0;
    case KeyThen::loop_keep_screen:
      p.browser.skip_repaint = true;
      return kLoop;
    case KeyThen::main_keep_screen:
      p.browser.skip_repaint = true;
      return 0;
    case KeyThen::main_restart:
      return kRestart;
  }
  return kLoop;
}

// Runs the table's action for key k, when it has one; false when not. (F2 and F8 change no
// directory.)
bool run_table_action(BrowserCore& p, uint16_t k) {
  const KeyAction* a = find_key_action(p.keys, k);
  if (a) a->action();
  return a != nullptr;
}

int handle_key(BrowserCore& p, uint16_t k) {
  mouse_hide(p);
  uint8_t c = key::chr(k);
  int result;
  if (const KeyAction* a = find_key_action(p.keys, k))
    result = table_key(p, *a);
  else
    result = key::is_extended(k) ? extended_key(p, k) : character_key(p, to_upper(c));
  mouse_show(p);
  return result;
}

// Menu bar fields by column; the margins field opens the print options at once. The
// frame's right edge (column 79) is no field.
int menu_bar_click(BrowserCore& p, int col) {
  mouse_wait_release(p);
  const Field<uint8_t>* f = field_at(menu_bar_fields(), 3, col);
  if (!f) return kLoop;
  if (f->action == kMarginsField) {  // as F2
    mouse_hide(p);
    run_table_action(p, key::f2);
    mouse_show(p);
    return 0;
  }
  return handle_key(p, f->action);
}

void run_status_action(BrowserCore& p, StatusAction a) {
  switch (a) {
    case StatusAction::inspect:
      mouse_wait_release(p);
      run_table_action(p, key::f8);
      return;
    case StatusAction::print_mode:
      return step_print_mode(p);
    case StatusAction::header:
      return toggle_header(p);
    case StatusAction::tag_all:
      return toggle_all_tags(p);
    case StatusAction::box_mode:
      return toggle_box_mode(p);
    case StatusAction::blink:
      toggle_blink(p);
      return paint_cursor_bar(p);
    case StatusAction::sound:
      return toggle_sound(p);
    case StatusAction::advance:
      return toggle_auto_advance(p);
    case StatusAction::numbers:
      return toggle_line_numbers(p);
    case StatusAction::filter:
      return toggle_filter(p);
    case StatusAction::separator:
      return;
  }
}

void status_line_click(BrowserCore& p, int col) {
  mouse_hide(p);
  if (const Field<StatusAction>* f = field_at(status_fields(), kStatusRow, col)) {
    run_status_action(p, f->action);
  }
  mouse_show(p);
  mouse_wait_release(p);
  draw_status_line(p);
}

// A click or a held button in the list area; kLoop when nothing ends the run.
int list_area_button(BrowserCore& p, int row, int col, bool left) {
  if (!left) {  // the right button tags, repeatedly while held with auto advance
    if (p.settings.auto_advance) {
      scroll_delay(p);
      idle(p);  // the release must be seen while the button repeats
    }
    select_pointer_cell(p);
    p.browser.from_right_click = true;
    return handle_key(p, key::space);
  }
  if (row == 4) {  // only the page mark reaches here
    (void)col;
    mouse_wait_release(p);  // one click, one page
    page_down(p);
    return 0;
  }
  select_pointer_cell(p);
  mouse_wait_release(p);
  return p.browser.click_on_cursor ? key::enter_chr : kLoop;
}

// One mouse poll; kLoop when the pointer or the buttons asked for nothing.
int poll_mouse(BrowserCore& p, bool& acted) {
  acted = false;
  if (!p.mouse.mouse_present) return kLoop;
  mouse_poll(p);
  MouseState& m = p.mouse;
  p.browser.pointer_x = m.mouse_x;
  p.browser.pointer_y = m.mouse_y;
  int row = m.mouse_y / 8, col = m.mouse_x / 8;
  bool left = m.mouse_left == 1, right = m.mouse_right == 1;
  acted = true;
  if (left && row == 3) return menu_bar_click(p, col);
  if (left && row == kStatusRow) {
    status_line_click(p, col);
    return kLoop;
  }
  bool page_mark = row == 4 && col >= 1 && col <= 11;
  if (left && row == 4 && !page_mark) right = left = false;  // the bar's lower edge
  if ((left || right) && row >= 4 && row <= kLastListRow)
    return list_area_button(p, row, col, left);
  acted = false;
  return kLoop;
}

// Waits for a key or a click and handles it.
int wait_and_handle(BrowserCore& p) {
  bool button_down = false;
  for (;;) {
    bool acted = false;
    int result = poll_mouse(p, acted);
    if (acted) return result;
    if (button_down) idle(p);  // a button held where it asks for nothing
    uint16_t k = get_key(p);
    button_down = k == 0;  // get_key came back for a button: look at it first
    if (!button_down) return handle_key(p, k);
  }
}

}  // namespace

BrowserExit run_browser(BrowserCore& p) {
  if (!on_cell(p)) {
    p.con.cur_row = kFirstListRow;
    p.con.cur_col = kFirstCellCol;
  }
  for (;;) {
    begin_turn(p);
    int result = wait_and_handle(p);
    if (result == kRestart) return {0, true};
    if (result != kLoop) return {static_cast<uint8_t>(result), false};
  }
}

}  // namespace qv
