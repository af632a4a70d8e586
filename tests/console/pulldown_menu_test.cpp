// The pull-downs' shared loop: the bar round the items, closing, sideways, keys and clicks.
#include "console/pulldown_menu.h"

#include <functional>
#include <string>

#include "console/screen.h"
#include "console_fixture.h"

namespace qv {
namespace {

// The items end at row 11 but the item area reaches row 13, so a click on row 13 is still inside
// the menu and yet hits no item.
constexpr PullDownFrame kFrame{menu_pos::file,         4, 30, 15, 60, menu_field::file_left,
                               menu_field::file_right, 7, 13};

// Three items on rows 7, 9 and 11; the last one closes. What ran is kept in order.
constexpr PullDownItem kItems[] = {
    {7, 31, 59, "  [A]", 'A'}, {9, 31, 59, "  [B]", 'B'}, {11, 31, 59, "  [Esc]", key::esc_chr}};

// F2 runs the second item beside its letter.
constexpr PullDownItemKey kItemKeys[] = {{key::f2, KeyMatch::extended, 1, "F2"}};

// Records what the loop calls: a digit for each item run, '*' for a click off the items. A case
// can thus check both what ran and how often.
struct Menu : PullDownMenu {
  explicit Menu(Core& p) : PullDownMenu(p, kFrame, kItems, kItemKeys) {}
  std::string log;
  void activate(int item) override {
    log += static_cast<char>('0' + item);
    // Only the third item ends the loop, so running either of the others must leave the menu open.
    if (item == 2) finish();
  }
  void on_click_elsewhere() override { log += '*'; }
};

TEST(PullDownMenu, KeysAndClicks) {
  struct Case {
    const char* what;
    std::function<void(HeadlessMachine&)> script;
    // True when run() returned by itself, false when the script ran out while the menu was still
    // waiting.
    bool closed;
    uint8_t towards;  // 0: closed in place
    // Where the bar ends up, which need not be the item that ran: 'b' and F2 run item 1 with the
    // bar still on 0, while a click on that item takes the bar along.
    int selected;
    const char* log;
  } cases[] = {
      {"Down, Enter",
       [](auto& m) {
         m.keys({key::down, key::enter});
       },
       false, 0, 1, "1"},
      {"Down wraps to the first",
       [](auto& m) {
         // From item 0 the three presses go 1, 2 and back to 0; nothing runs without Enter.
         m.keys({key::down, key::down, key::down});
       },
       false, 0, 0, ""},
      {"Up wraps to the last",
       [](auto& m) {
         m.keys({key::up, key::enter});
       },
       true, 0, 2, "2"},
      {"Esc", [](auto& m) { m.key(key::esc); }, true, 0, 0, ""},
      {"q", [](auto& m) { m.key('q'); }, true, 0, 0, ""},
      {"the menu's own key", [](auto& m) { m.key(key::f2); }, false, 0, 0, "1"},
      {"an item's letter", [](auto& m) { m.key('b'); }, false, 0, 0, "1"},
      {"a key nothing takes", [](auto& m) { m.key('x'); }, false, 0, 0, ""},
      {"Left", [](auto& m) { m.key(key::left); }, true, menu_pos::print, 0, ""},
      {"Right", [](auto& m) { m.key(key::right); }, true, menu_pos::gap, 0, ""},
      {"right button", [](auto& m) { m.click(40, 9, 1); }, true, 0, 0, ""},
      {"left frame", [](auto& m) { m.click(30, 9); }, true, menu_pos::print, 0, ""},
      {"click on an item", [](auto& m) { m.click(40, 9); }, false, 0, 1, "1"},
      {"click between items", [](auto& m) { m.click(40, 8); }, false, 0, 0, "*"},
      {"click below the items", [](auto& m) { m.click(40, 13); }, false, 0, 0, "*"},
      {"middle button on an item", [](auto& m) { m.click(40, 9, 2); }, false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine m;
    Core p{m};
    mouse_reset(p);
    p.con.menu_attr = 0x1F;
    p.settings.highlite_attr = 0x31;
    Keeper saved = open_pulldown(p, kFrame);
    // The old row of -1 means there is no bar to take away yet. Row 7 is item 0, where the loop's
    // own selection starts.
    move_selection(p, kFrame, -1, 7);
    Menu menu(p);
    c.script(m);
    bool closed = test::run_until_script_end([&] { menu.run(); });
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(menu.towards(), c.towards);
    EXPECT_EQ(menu.selected(), c.selected);
    EXPECT_EQ(menu.log, c.log);
    // The items are two rows apart, so selected 1 means 0x31 on row 9 and 0x1F on rows 7 and 11.
    // This catches a bar drawn out of step with selected().
    for (int item = 0; item < 3; ++item) {
      EXPECT_EQ(m.attr_at(7 + 2 * item, 45), item == c.selected ? 0x31 : 0x1F) << item;
    }
  }
}

// A menu that takes no keys of its own: an item's letter runs it, the bar staying put; the
// items are drawn from the same table the clicks are found in.
struct LetterMenu : PullDownMenu {
  explicit LetterMenu(Core& p) : PullDownMenu(p, kFrame, kItems) {}
  std::string log;
  // No item finishes here, so with these keys each run ends with the script.
  void activate(int item) override { log += static_cast<char>('0' + item); }
};

TEST(PullDownMenu, ItemsLettersAndTexts) {
  struct {
    std::initializer_list<uint16_t> keys;
    const char* log;
    int bar_row;
  } cases[] = {{{'b'}, "1", 7}, {{'A'}, "0", 7}, {{'x', 'z'}, "", 7}, {{key::down, 'a'}, "0", 9}};
  for (const auto& c : cases) {
    HeadlessMachine m;
    Core p{m};
    p.con.menu_attr = 0x1F;
    p.settings.highlite_attr = 0x31;
    Keeper saved = open_pulldown(p, kFrame);
    LetterMenu menu(p);
    menu.draw_items();
    move_selection(p, kFrame, -1, 7);
    m.keys(c.keys);
    test::run_until_script_end([&] { menu.run(); });
    EXPECT_EQ(menu.log, std::string(c.log)) << c.log;
    // Column 31 is the item's own left column, so the text must start exactly where its clickable
    // range does.
    EXPECT_EQ(m.text(9, 31, 5), "  [B]");
    for (int row : {7, 9, 11}) EXPECT_EQ(m.attr_at(row, 45), row == c.bar_row ? 0x31 : 0x1F) << c.log;
  }
}

}  // namespace
}  // namespace qv
