// The colour setup: the five screen colours picked from the palette of all 256
// attributes, stored in the settings record at once.
#include "setup/colour_setup.h"

#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/palette.h"
#include "setup/setup_screens.h"
#include "setup/setup_state.h"

namespace qv {

namespace {

// An item's key is the first letter of its name.
struct ColourItem {
  const char* name;  // 8 characters
  // A pointer to member lets one table serve both for showing a colour and for storing a new one.
  uint8_t SettingsRecord::*field;
};

// The order counts: colour_item is a 1-based position in this table, and show_markers lists the
// names in the same order.
constexpr ColourItem kItems[5] = {
    {"NORMAL  ", &SettingsRecord::normal_attr},
    {"HIGHLITE", &SettingsRecord::highlite_attr},
    {"MARK    ", &SettingsRecord::mark_attr},
    {"TODAY   ", &SettingsRecord::today_attr},
    {"CURSOR  ", &SettingsRecord::cursor_attr},
};

// The literal is split before "C]ursor" because a hex escape takes in every hex digit that
// follows: \x01C would be the single character 1Ch.
constexpr char kText[] =
    "Pick one of these to change colors\r \x1F              \x1F          \x1F       \x1F"
    "        \x1F\r\r[\x01N]ormal text  [\x01H]ilight  [\x01M]ark  [\x01T]oday  [\x01"
    "C]ursor\r\rHere is what your text will look like.\rin          text.\r\r"
    "Cursor to the desired color attribute --->\rthen press [Enter].     [Esc] to leave.\r\r\r";

using A = ColourAction;

// The arrows by scan code (the grey keys carry E0h); the rest by character.
constexpr KeyBinding<A> kKeys[] = {
    {key::down, KeyMatch::extended, A::down, nullptr},
    {key::up, KeyMatch::extended, A::up, nullptr},
    {key::left, KeyMatch::extended, A::left, nullptr},
    {key::right, KeyMatch::extended, A::right, nullptr},
    {key::esc, KeyMatch::letter, A::leave, "[Esc] to leave"},
    {key::enter, KeyMatch::letter, A::take, "[Enter]"},
    {'N', KeyMatch::letter, A::item, "[N]ormal text"},
    {'H', KeyMatch::letter, A::item, "[H]ilight"},
    {'M', KeyMatch::letter, A::item, "[M]ark"},
    {'T', KeyMatch::letter, A::item, "[T]oday"},
    {'C', KeyMatch::letter, A::item, "[C]ursor"},
};

constexpr int kNamesRow = 18, kMarkerRow = 0, kMarkerCol = 59;

struct ColourSetup {
  PrintCore& p;
  SetupState& state;
  int row = kPaletteTop, col = kPaletteLeft;
  // Where the two edge arrows were last drawn, so that show_markers can blank them after a move.
  int old_row = kPaletteTop, old_col = kPaletteLeft;

  // Needs colour_item in 1 to 5; a 0 would index before the table.
  const ColourItem& item() const { return kItems[state.colour_item - 1]; }
  uint8_t item_attr() const { return p.settings.*item().field; }

  void draw() {
    p.con.cur_attr = p.settings.normal_attr;
    clear_window(p);
    draw_palette(p);
    p.con.cur_attr = item_attr();
    p.con.win_left = 1;
    put_string_at(p, 1, 1, kText);
    p.con.win_left = 0;
    // Fills the gap in the sample line: "in" stands in columns 1 and 2 and "text." starts at 13,
    // so the eight characters from column 4 fit between them.
    put_string_at(p, 7, 4, item().name);
    put_string_at(p, 2, 50, item().name);
  }

  // Runs before each wait for input. The old arrows are blanked before the new ones are drawn, so
  // a position that has not changed still ends up with both.
  void show_markers() {
    put_cell(p, kMarkerRow, old_col, ' ', p.settings.normal_attr);
    put_cell(p, old_row, kMarkerCol, ' ', p.settings.normal_attr);
    // The colour is read back from the screen cell, and the cursor character is then written with
    // that same attribute, so pointing at a colour does not alter it.
    uint8_t candidate = cell_attr(p, row, col);
    put_cell(p, row, col, 0x08, candidate);
    p.con.cur_attr = candidate;
    put_string_at(p, 1, 50, " Color: ");
    for (int i = 0; i < 5; ++i) {
      // Each name is shown in its stored colour, not the candidate, so the list changes only once
      // a colour has been taken.
      p.con.cur_attr = p.settings.*kItems[i].field;
      put_string_at(p, kNamesRow + i, kPaletteLeft, kItems[i].name);
    }
    put_cell(p, kMarkerRow, col, 0x1F, p.settings.normal_attr);
    put_cell(p, row, kMarkerCol, 0x10, p.settings.normal_attr);
    old_row = row;
    old_col = col;
    p.con.cur_row = row;
    p.con.cur_col = col;
    locate(p);
    set_cursor(p);
  }

  // A step off the palette is ignored, with no wrap to the other side. The cell being left gets
  // its '*' back before row and col change, or the cursor character would stay behind.
  void move(int d_row, int d_col) {
    if (!in_palette(row + d_row, col + d_col)) return;
    put_cell(p, row, col, '*', palette_attr(row, col));
    row += d_row;
    col += d_col;
  }

  // The five names have different initials, so at most one matches. The palette position is kept
  // when the item changes.
  void select(uint8_t ch) {
    for (int i = 0; i < 5; ++i) {
      if (kItems[i].name[0] == ch) {
        state.colour_item = static_cast<uint8_t>(i + 1);
        draw();
      }
    }
  }

  // False when the screen closes.
  bool take(A a, uint16_t k) {
    switch (a) {
      case A::down:
        move(1, 0);
        break;
      case A::up:
        move(-1, 0);
        break;
      case A::left:
        move(0, -1);
        break;
      case A::right:
        move(0, 1);
        break;
      case A::leave:
        return false;
      case A::take:
        // Written straight to the settings, so leaving with Esc later does not undo it. The redraw
        // shows the sample text in the new colour, and the whole screen if NORMAL was the item.
        p.settings.*item().field = palette_attr(row, col);
        draw();
        break;
      case A::item:
        select(to_upper(key::chr(k)));
        break;
      case A::none:
        break;
    }
    return true;
  }

  // A right button poll ends the screen.
  void run() {
    draw();
    run_screen_loop(
        p, ScreenKeys<A>{kKeys, A::none, [this] { return p.mouse.mouse_right == 1; }},
        [this] {
          show_markers();
          return Turn::wait;
        },
        [this](A a, uint16_t k) { return take(a, k); }, [] { return false; });
  }
};

}  // namespace

std::span<const KeyBinding<ColourAction>> colour_setup_key_map() { return kKeys; }

// The button wait comes first because run ends on a right button, and one still held on entry
// could close the screen at once.
void colour_setup(PrintCore& p, SetupState& state) {
  mouse_wait_release(p);
  Keeper kept(p, keep::screen | keep::locate);
  set_window(p, 0, 0, 24, 79);
  p.con.cur_attr = p.settings.normal_attr;
  open_window(p);
  ColourSetup{p, state}.run();
  set_window(p, 0, 0, 24, 79);
  close_window(p);
  kept.restore();
  hide_cursor(p);
  mouse_wait_release(p);
}

}  // namespace qv
