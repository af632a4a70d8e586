// The Quit pull-down under the menu bar's Quit field: Yes, No, or a step sideways.
#include "frame/quit_prompt.h"

#include "console/fields.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/key_map.h"
#include "console/pulldown.h"
#include "console/screen.h"
#include "console/screen_loop.h"
#include "console/window.h"
#include "frame/program.h"

namespace qv {

namespace {

constexpr int kYesRow = 7, kNoRow = 9;
constexpr int kLeftEdge = 56, kRightEdge = 79;

// The rows inside the frame that answer a click: Yes quits, the rows below it say no.
constexpr Field<QuitAnswer> kRows[] = {
    {kYesRow, kLeftEdge + 1, kRightEdge - 1, "       [Y]es", QuitAnswer::yes},
    {kYesRow + 1, kLeftEdge + 1, kRightEdge - 1, nullptr, QuitAnswer::cancel},
    {kNoRow, kLeftEdge + 1, kRightEdge - 1, "       [N]o", QuitAnswer::cancel},
};

void draw_prompt(Program& p) {
  set_window(p, 4, kLeftEdge, 11, kRightEdge);
  p.con.cur_attr = p.con.menu_attr;
  open_window(p);
  mouse_set_range(p, kLeftEdge * 8, kRightEdge * 8, kYesRow * 8, kNoRow * 8);
  p.con.cur_attr = p.settings.normal_attr;
  draw_frame(p);
  // Open the top edge under the menu bar's Quit field.
  put_string_at(p, 4, 68, "\xBC          \xBA");
  p.con.cur_attr = p.con.menu_attr;
  p.con.win_left = kLeftEdge + 1;  // the bar paints inside the frame only
  put_string_at(p, 5, kLeftEdge + 1, "  Quit Quorvanix?");
  draw_fields<QuitAnswer>(p, kRows);
}

void paint_item(Program& p, int row, uint8_t attr) {
  p.con.cur_row = row;
  paint_row(p, attr);
}

// A left click: the side frames step sideways, Yes quits, the rows below say no.
bool answer_click(Program& p, MenuExit<QuitAnswer>& answer) {
  int col = p.mouse.mouse_x / 8, row = p.mouse.mouse_y / 8;
  if (col == kLeftEdge) {
    answer.towards = menu_pos::help;
  } else if (col == kRightEdge) {
    answer.towards = menu_pos::view;
  } else if (const Field<QuitAnswer>* f = field_at<QuitAnswer>(kRows, row, col)) {
    answer.choice = f->action;
  } else {
    return false;
  }
  return true;
}

enum class QuitKey : uint8_t { none, cancel, enter, yes, no, other_item, right, left };

constexpr KeyBinding<QuitKey> kKeys[] = {
    {key::esc, KeyMatch::letter, QuitKey::cancel, "cancel"},
    {key::enter, KeyMatch::letter, QuitKey::enter, "the item under the bar"},
    {'Y', KeyMatch::letter, QuitKey::yes, "[Y]es"},
    {'N', KeyMatch::letter, QuitKey::no, "[N]o"},
    {key::down, KeyMatch::extended, QuitKey::other_item, "the other item"},
    {key::up, KeyMatch::extended, QuitKey::other_item, "the other item"},
    {key::right, KeyMatch::extended, QuitKey::right, "the View pull-down"},
    {key::left, KeyMatch::extended, QuitKey::left, "the Help pull-down"},
};

// A key's action: true when the prompt closes, with the answer (sideways after a step aside).
bool answer_key(Program& p, QuitKey a, bool& on_yes, MenuExit<QuitAnswer>& answer) {
  switch (a) {
    case QuitKey::none:
      return false;
    case QuitKey::cancel:
      answer.choice = QuitAnswer::cancel;
      return true;
    case QuitKey::enter:
      answer.choice = on_yes ? QuitAnswer::yes : QuitAnswer::cancel;
      return true;
    case QuitKey::yes:
      answer.choice = QuitAnswer::yes;
      return true;
    case QuitKey::no:
      answer.choice = QuitAnswer::no;
      return true;
    case QuitKey::other_item:
      paint_item(p, on_yes ? kYesRow : kNoRow, p.con.menu_attr);
      on_yes = !on_yes;
      paint_item(p, on_yes ? kYesRow : kNoRow, p.settings.highlite_attr);
      return false;
    case QuitKey::right:
      answer.towards = menu_pos::view;
      return true;
    case QuitKey::left:
      answer.towards = menu_pos::help;
      return true;
  }
  return false;
}

MenuExit<QuitAnswer> wait_answer(Program& p) {
  bool on_yes = true;
  MenuExit<QuitAnswer> answer{QuitAnswer::sideways};
  // The middle button shows as 2 and counts as neither.
  auto wanted = [&] {
    return p.mouse.mouse_right == 1 || (p.mouse.mouse_left == 1 && answer_click(p, answer));
  };
  run_screen_loop(
      p, ScreenKeys<QuitKey>{kKeys, QuitKey::none, wanted}, [] { return Turn::wait; },
      [&](QuitKey a, uint16_t) { return !answer_key(p, a, on_yes, answer); },
      [&] {
        if (p.mouse.mouse_right == 1) answer = {QuitAnswer::no};
        return false;
      });
  return answer;
}

}  // namespace

MenuExit<QuitAnswer> quit_prompt(Program& p) {
  Keeper kept(p, keep::cursor | keep::locate | keep::hardware);
  draw_prompt(p);
  paint_item(p, kYesRow, p.settings.highlite_attr);
  mouse_wait_release(p);
  MenuExit<QuitAnswer> answer = wait_answer(p);
  p.con.cur_attr = kept.attr();
  close_window(p);
  kept.restore();
  set_window(p, 0, 0, 24, 79);
  mouse_browser_range(p);
  mouse_wait_release(p);
  return answer;
}

}  // namespace qv
