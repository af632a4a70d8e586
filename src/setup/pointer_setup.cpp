// The mouse pointer screen: the pointer's colour from the palette, its character from
// the table of all 256, both stored in the settings record and shown at once.
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/palette.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

// Lets the user pick the mouse pointer's look by clicking on it. pointer_setup saves the console
// state, opens a full-screen window, draws the tables and hands over to run, which repaints the
// preview and waits for input on each turn. take_click reads the character or attribute back from
// the clicked screen cell, so what draw_screen put there is also the lookup table. Choices go
// straight into the settings, and leaving by Esc, right button or EXIT does not undo them.
constexpr int kTableTop = 8, kTableBottom = 23, kTableRight = 30;
constexpr int kPreviewRow = 6, kPreviewCol = 20;
constexpr int kExitRow = 2, kExitLeft = 50, kExitRight = 53;

// The literal is split after \xBA because the E of EXIT is a hex digit and would be read as part
// of the escape.
constexpr char kText[] =
    "Set mouse pointer.  Right button exits.        \xBA"
    "EXIT\rClick on Attribute at right >>>\ror on character desired below \x19\r\r"
    "MOUSE POINTER >";

void draw_character_table(PrintCore& p) {
  for (int code = 0; code < 256; ++code) {
    // Sixteen codes to a row, in every second column: code 65 lands at row 8 + 4 = 12, column 2.
    put_cell(p, kTableTop + code / 16, (code % 16) * 2, static_cast<uint8_t>(code),
             p.settings.normal_attr);
  }
}

void small_frame(PrintCore& p, int top, int left, int bottom, int right) {
  set_window(p, top, left, bottom, right);
  draw_frame(p);
  set_window(p, 0, 0, 24, 79);
}

void draw_screen(PrintCore& p) {
  mouse_hide(p);
  draw_palette(p);
  p.con.cur_attr = p.settings.normal_attr;
  draw_character_table(p);
  small_frame(p, 5, 19, 7, 21);
  small_frame(p, 1, 49, 3, 54);
  p.con.win_left = 2;
  // Printed after the frames, because the \xBA falls on column 49 and redraws the EXIT box's left
  // edge, with EXIT in columns 50 to 53.
  put_string_at(p, 2, 2, kText);
  p.con.win_left = 0;
  mouse_show(p);
}

// What a left click at row, col does; false when it leaves the screen.
bool take_click(PrintCore& p, int row, int col) {
  // Tested first, since EXIT lies in the gap between table and palette that the next line ignores.
  if (row == kExitRow && col >= kExitLeft && col <= kExitRight) return false;
  if (row == 0 || col > kPaletteRight || (col > kTableRight && col < kPaletteLeft)) return true;
  if (col <= kTableRight) {
    if (row >= kTableTop && row <= kTableBottom) p.settings.pointer_char = cell_char(p, row, col);
  } else if (in_palette(row, col)) {
    p.settings.pointer_attr = cell_attr(p, row, col);
  }
  return true;
}

enum class PointerKey : uint8_t { other, leave };

constexpr KeyBinding<PointerKey> kKeys[] = {
    {key::esc, KeyMatch::exact, PointerKey::leave, nullptr}};

// Esc (the only key: any other is let go) or the right button leaves.
void run(PrintCore& p) {
  run_screen_loop(
      p, ScreenKeys<PointerKey>{kKeys, PointerKey::other},
      [&p] {
        mouse_text_cursor(p);
        put_cell(p, kPreviewRow, kPreviewCol, p.settings.pointer_char, p.settings.pointer_attr);
        mouse_wait_release(p);
        return Turn::wait;
      },
      [](PointerKey k, uint16_t) { return k != PointerKey::leave; },
      [&p] {
        return p.mouse.mouse_right != 1 && take_click(p, p.mouse.mouse_y / 8, p.mouse.mouse_x / 8);
      });
}

}  // namespace

void pointer_setup(PrintCore& p) {
  Keeper kept(p, keep::screen | keep::locate | keep::mouse);
  set_window(p, 0, 0, 24, 79);
  p.con.cur_attr = p.settings.normal_attr;
  open_window(p);
  draw_screen(p);
  mouse_set_range(p, 0, 79 * 8, 0, 24 * 8);
  p.mouse.mouse_x = 40 * 8;
  p.mouse.mouse_y = 12 * 8;
  mouse_set_position(p);
  run(p);
  set_window(p, 0, 0, 24, 79);
  close_window(p);
  kept.restore();
  mouse_wait_release(p);
}

}  // namespace qv
