// The shared key and click loop of the menu bar's pull-downs.
#include "console/pulldown_menu.h"

#include "console/core.h"
#include "console/input.h"
#include "console/screen.h"
#include "console/screen_loop.h"

namespace qv {

// item_key stands in no entry of kKeys: it is the fallback for a key the shared table doesn't
// match, and sends it on to the menu's own items.
enum class PullDownMenu::Action : uint8_t { item_key, left, right, down, up, close, enter };

namespace {

using A = PullDownMenu::Action;

// The keys every pull-down shares; any other key may run an item.
constexpr KeyBinding<A> kKeys[] = {
    {key::left, KeyMatch::extended, A::left, "menu to the left"},
    {key::right, KeyMatch::extended, A::right, "menu to the right"},
    {key::down, KeyMatch::extended, A::down, "next item"},
    {key::up, KeyMatch::extended, A::up, "previous item"},
    {key::esc, KeyMatch::letter, A::close, "close"},
    {'Q', KeyMatch::letter, A::close, "close"},
    {key::enter, KeyMatch::letter, A::enter, "run the item under the bar"},
};

}  // namespace

void PullDownMenu::select(int item) {
  // selected_ must still hold the old item here, since its row is the one that loses the bar.
  move_selection(p_, frame_, row_of(selected_), row_of(item));
  selected_ = item;
}

void PullDownMenu::sideways(uint8_t position) {
  // Only this sets towards_, so a menu closed by Esc, the right button or finish() leaves it 0.
  towards_ = position;
  done_ = true;
}

void PullDownMenu::take_key(Action a, uint16_t k) {
  switch (a) {
    case A::left:
      return sideways(position_left_of(frame_.position));
    case A::right:
      return sideways(position_right_of(frame_.position));
    case A::down:
      return select((selected_ + 1) % count());
    case A::up:
      // Adding count() before the remainder keeps it from going negative: with 4 items, up from
      // item 0 gives (0 + 3) % 4 = 3. The table must have at least one item.
      return select((selected_ + count() - 1) % count());
    case A::close:
      done_ = true;
      return;
    case A::enter:
      return activate(selected_);
    case A::item_key:
      return take_item_key(k);
  }
}

void PullDownMenu::take_item_key(uint16_t k) {
  // The menu's extra keys come before the letters, so one that matches both runs the extra key's
  // item.
  if (const PullDownItemKey* b = find_binding(item_keys_, k)) return activate(b->action);
  uint8_t c = to_upper(key::chr(k));
  for (int i = 0; i < count(); ++i) {
    // Only the typed character is folded to upper case, so the table must hold its letters in
    // upper case. The test for 0 keeps a key without a character from matching an item whose
    // action is 0.
    if (c != 0 && items_[static_cast<size_t>(i)].action == c) return activate(i);
  }
}

// A button is down (polled): it acts when released.
void PullDownMenu::take_mouse() {
  // Noted before the wait, because the button is up again afterwards.
  bool right = p_.mouse.mouse_right == 1;
  mouse_wait_release(p_);
  if (right) {
    done_ = true;
  } else if (uint8_t side = side_click_position(p_, frame_)) {
    sideways(side);
  } else {
    const PullDownItem* f = field_at(items_, p_.mouse.mouse_y / 8, p_.mouse.mouse_x / 8);
    if (f) {
      // field_at returns a pointer into items_, so the difference is the item's index.
      int item = static_cast<int>(f - items_.data());
      // The bar moves first, so selected() already names the clicked item while activate runs.
      select(item);
      activate(item);
    } else {
      on_click_elsewhere();
    }
  }
}

// Every way out sets done_, which the callbacks report back to the loop. An activate that leaves
// it unset keeps the menu open. Nothing clears done_, so a menu object serves for one run.
void PullDownMenu::run() {
  // The middle button makes mouse_right 2 or 3: no pull-down takes it.
  run_screen_loop(
      p_, ScreenKeys<Action>{kKeys, A::item_key}, [this] { return done_ ? Turn::done : Turn::wait; },
      [this](Action a, uint16_t k) {
        take_key(a, k);
        return !done_;
      },
      [this] {
        take_mouse();
        return !done_;
      });
}

}  // namespace qv
