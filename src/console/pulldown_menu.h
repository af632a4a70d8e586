// The loop every pull-down of the menu bar runs: the bar over its items, keys and clicks.
#pragma once

#include <cstdint>
#include <span>

#include "console/fields.h"
#include "console/key_map.h"
#include "console/pulldown.h"

namespace qv {

struct Core;

// A pull-down's item: its row, the columns inside the frame that answer a click, its text
// (drawn from the first of them) and its hot letter (key::esc_chr for Abort).
using PullDownItem = Field<uint8_t>;
// A key that runs an item beside its letter (F1 for the help page): the action is the
// item's index in the table.
using PullDownItemKey = KeyBinding<int>;

// A pull-down's items come from its table. Up and Down move the bar round them, Left and
// Right and the side frames move along the menu bar, Esc, Q and the right button close,
// Enter runs the item under the bar; an item's letter (either case) or one of the menu's
// item keys runs it, the bar staying put; a click on an item takes the bar there and runs it.
// A menu derives and says what its items do.
class PullDownMenu {
 public:
  enum class Action : uint8_t;  // what a key does in every pull-down

  PullDownMenu(Core& p, const PullDownFrame& f, std::span<const PullDownItem> items,
               std::span<const PullDownItemKey> item_keys = {})
      : p_(p), frame_(f), items_(items), item_keys_(item_keys) {}
  virtual ~PullDownMenu() = default;

  // Writes the items' texts in the current colour (menu_attr after open_pulldown).
  void draw_items() { draw_fields(p_, items_); }
  // Runs until the menu is done; the bar is already on the first item.
  void run();

  int selected() const { return selected_; }
  int row_of(int item) const { return items_[static_cast<size_t>(item)].row; }
  void select(int item);
  void finish() { done_ = true; }
  // Leaves towards another field of the menu bar.
  void sideways(uint8_t position);
  // The field it was left towards, 0 when it closed in place.
  uint8_t towards() const { return towards_; }

 protected:
  virtual void activate(int item) = 0;
  // A left click on none of the items and neither side frame.
  virtual void on_click_elsewhere() {}

 private:
  void take_key(Action a, uint16_t k);
  void take_item_key(uint16_t k);
  void take_mouse();

  int count() const { return static_cast<int>(items_.size()); }

  Core& p_;
  const PullDownFrame& frame_;
  std::span<const PullDownItem> items_;
  std::span<const PullDownItemKey> item_keys_;
  int selected_ = 0;
  uint8_t towards_ = 0;
  bool done_ = false;
};

}  // namespace qv
