// The Set and Help pull-downs: their cells, the bar, sideways moves, keys and clicks.
#include <cstring>
#include <functional>
#include <new>

#include "console/pulldown.h"
#include "setup/setup_screens.h"
#include "setup_fixture.h"

namespace qv {
namespace {

// Runs the Set and Help pull-downs on scripted input and checks how each ends: still open, closed
// in place, or closed towards a neighbouring menu. Results come from the returned value and from
// the screen, where the bar is found by its colour and an opened screen by its text. colours()
// gives frame, bar and interior different attributes to make that possible, so it has to run
// before the menu is drawn. The tables call fresh() for each case, which keeps the cases
// independent.
struct MenuTest : SetupTest {
  MenuTest() { colours(); }
  void colours() {
    p.settings.normal_attr = 0x07;
    p.settings.highlite_attr = 0x31;
    p.con.menu_attr = 0x1F;
  }
  // A fresh machine and program for the next case of a table.
  void fresh() {
    // The colours belong to the program that rebuild() replaces, so they have to be set after it.
    rebuild();
    colours();
  }
  // The row whose cell at col is in the bar's colour, among rows first..last; -1 if none.
  int bar_row(int first, int last, int col) {
    int found = -1;
    for (int row = first; row <= last; ++row) {
      if (m.attr_at(row, col) == 0x31) found = row;
    }
    return found;
  }
  bool settings_up() const { return m.text(7, 3, 16) == "DEFAULT SETTINGS"; }
};

TEST_F(MenuTest, SetMenuCells) {
  EXPECT_FALSE(run([&] { set_menu(p, setup); }));
  // The frame spans columns 50 to 70, and its top edge breaks open at columns 55 to 60 between two
  // corners.
  EXPECT_EQ(text(4, 50, 21), "\xC9\xCD\xCD\xCD\xBC      \xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(text(6, 55, 11), "[S]ettings ");
  EXPECT_EQ(text(8, 55, 11), "[Esc] Abort");
  EXPECT_EQ(m.attr_at(6, 51), 0x31);
  EXPECT_EQ(m.attr_at(6, 69), 0x31);
  EXPECT_EQ(m.attr_at(6, 70), 0x07);
  EXPECT_EQ(m.attr_at(8, 51), 0x1F);
}

TEST_F(MenuTest, SetMenuKeysAndClicks) {
  // The two items are on rows 6 and 8, so Down twice wraps back to 6 and a left click on row 7
  // selects nothing. A left click on the frame's side columns, 50 and 70, acts as Left and Right
  // do.
  struct {
    const char* what;
    std::function<void()> script;
    bool closed;
    uint8_t towards;  // when closed; 0: in place
    int bar;  // -1: not checked
    bool settings;
  } cases[] = {
      {"Esc", [&] { m.key(key::esc); }, true, 0, -1, false},
      {"q", [&] { m.key('q'); }, true, 0, -1, false},
      {"right button", [&] { m.click(60, 7, 1); }, true, 0, -1, false},
      {"Left", [&] { m.key(key::left); }, true, menu_pos::dir, -1, false},
      {"Right", [&] { m.key(key::right); }, true, menu_pos::help, -1, false},
      {"left frame", [&] { m.click(50, 7); }, true, menu_pos::dir, -1, false},
      {"right frame", [&] { m.click(70, 7); }, true, menu_pos::help, -1, false},
      {"Down", [&] { m.key(key::down); }, false, 0, 8, false},
      {"Down twice",
       [&] {
         m.keys({key::down, key::down});
       },
       false, 0, 6, false},
      {"Up wraps", [&] { m.key(key::up); }, false, 0, 8, false},
      {"Down, Enter",
       [&] {
         m.keys({key::down, key::enter});
       },
       true, 0, -1, false},
      {"click on Abort", [&] { m.click(60, 8); }, true, 0, -1, false},
      {"click away from the items", [&] { m.click(60, 7); }, false, 0, 6, false},
      {"s", [&] { m.key('s'); }, false, 0, -1, true},
      {"Enter", [&] { m.key(key::enter); }, false, 0, -1, true},
      {"click on Settings", [&] { m.click(60, 6); }, false, 0, -1, true},
      {"settings left, bar back on item 1",
       [&] {
         // The letter s moves the bar as well as opening the screen: it stood on row 8 after Down
         // and is on row 6 once the settings screen closes.
         m.keys({key::down, 's', key::esc});
       },
       false, 0, 6, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.script();
    // FFh matches no case, so the check below can pass only with a value the menu returned.
    uint8_t towards = 0xFF;
    EXPECT_EQ(run([&] { towards = set_menu(p, setup).towards; }), c.closed) << m.dump();
    if (c.closed) {
      EXPECT_EQ(towards, c.towards);
    }
    if (c.bar >= 0) {
      EXPECT_EQ(bar_row(6, 8, 60), c.bar) << m.dump();
    }
    EXPECT_EQ(settings_up(), c.settings) << m.dump();
  }
}

// Only a colour setup run from the settings screen asks the main loop to draw anew; the
// pull-down closes once the settings screen does.
TEST_F(MenuTest, SetMenuAsksForARepaintAfterTheColours) {
  // Esc leaves one screen at a time. In the first case the two leave the colours and the settings,
  // and the pull-down then closes without a key of its own; in the second they leave the settings
  // and the pull-down.
  struct {
    const char* what;
    std::vector<uint16_t> keys;
    bool closed;
    SetChoice chosen;
  } cases[] = {
      {"settings, colours", {'s', 'c', key::esc, key::esc}, true, SetChoice::repaint},
      {"settings only, then Esc", {'s', key::esc, key::esc}, true, SetChoice::left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    for (uint16_t k : c.keys) m.key(k);
    // Starts as the opposite of the expected value, so the comparison cannot pass unless the run
    // assigned it.
    SetChoice chosen = c.chosen == SetChoice::left ? SetChoice::repaint : SetChoice::left;
    EXPECT_EQ(run([&] { chosen = set_menu(p, setup).choice; }), c.closed) << m.dump();
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST_F(MenuTest, HelpMenuCells) {
  EXPECT_FALSE(run([&] { help_menu(p); }));
  EXPECT_EQ(text(4, 54, 26),
            "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBC      \xC8\xCD\xCD\xCD\xCD\xCD\xCD"
            "\xCD\xCD\xCD\xCD\xBB");
  const char* items[] = {"[H]elp screen", "[A]lt-keys", "[C]trl-keys", "[M]ouse help",
                         "[Esc]  Abort"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(text(6 + 2 * i, 60, static_cast<int>(strlen(items[i]))), items[i]);
  }
  EXPECT_EQ(m.attr_at(6, 55), 0x31);
  EXPECT_EQ(m.attr_at(6, 78), 0x31);
  EXPECT_EQ(m.attr_at(16, 54), 0x07);
}

TEST_F(MenuTest, HelpMenuKeysAndClicks) {
  enum Shown { nothing, page, alt, ctrl, mouse };
  // The five items stand on rows 6, 8, 10, 12 and 14, so Up from the first goes to 14, five Downs
  // come back to 6, and a left click on row 9 selects nothing. Columns 54 and 79 are the frame's
  // sides and lead to Set and Quit.
  struct {
    const char* what;
    std::function<void()> script;
    bool closed;
    uint8_t towards;  // when closed; 0: in place
    int bar;  // -1: not checked
    Shown shown;
  } cases[] = {
      {"Esc", [&] { m.key(key::esc); }, true, 0, -1, nothing},
      {"Q", [&] { m.key('Q'); }, true, 0, -1, nothing},
      {"right button", [&] { m.click(60, 7, 1); }, true, 0, -1, nothing},
      {"Left", [&] { m.key(key::left); }, true, menu_pos::set, -1, nothing},
      {"Right", [&] { m.key(key::right); }, true, menu_pos::quit, -1, nothing},
      {"left frame", [&] { m.click(54, 9); }, true, menu_pos::set, -1, nothing},
      {"right frame", [&] { m.click(79, 9); }, true, menu_pos::quit, -1, nothing},
      {"Up to Abort", [&] { m.key(key::up); }, false, 0, 14, nothing},
      {"Up, Enter",
       [&] {
         m.keys({key::up, key::enter});
       },
       true, 0, -1, nothing},
      {"Down wraps round",
       [&] {
         m.keys({key::down, key::down, key::down, key::down, key::down});
       },
       false, 0, 6, nothing},
      {"odd row", [&] { m.click(60, 9); }, false, 0, 6, nothing},
      {"h", [&] { m.key('h'); }, false, 0, -1, page},
      {"F1", [&] { m.key(key::f1); }, false, 0, -1, page},
      {"a", [&] { m.key('a'); }, false, 0, -1, alt},
      {"c", [&] { m.key('c'); }, false, 0, -1, ctrl},
      {"M", [&] { m.key('M'); }, false, 0, -1, mouse},
      {"Down, Down, Enter",
       [&] {
         m.keys({key::down, key::down, key::enter});
       },
       false, 0, -1, ctrl},
      {"click on Mouse help", [&] { m.click(60, 12); }, false, 0, -1, mouse},
      {"click on Abort", [&] { m.click(60, 14); }, true, 0, -1, nothing},
      {"summary closed, menu stays",
       [&] {
         // The second key only closes the summary; the menu stays open with its bar on row 8, the
         // item that a selected.
         m.keys({'a', 'x'});
       },
       false, 0, 8, nothing},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    c.script();
    uint8_t towards = 0xFF;
    EXPECT_EQ(run([&] { towards = help_menu(p).towards; }), c.closed) << m.dump();
    if (c.closed) {
      EXPECT_EQ(towards, c.towards);
    }
    if (c.bar >= 0) {
      EXPECT_EQ(bar_row(6, 14, 70), c.bar) << m.dump();
    }
    // The help page is known by its first words, a summary by the letter that follows CDh at row
    // 10, column 13. The literals are split because A and C are hex digits: joined to \xCD they
    // would be read as part of the escape.
    Shown shown = text(1, 2, 8) == "Use the " ? page
                  : text(10, 13, 2) ==
                          "\xCD"
                          "A"
                      ? alt
                  : text(10, 13, 2) ==
                          "\xCD"
                          "C"
                      ? ctrl
                  : text(10, 13, 2) ==
                          "\xCD"
                          "M"
                      ? mouse
                      : nothing;
    EXPECT_EQ(shown, c.shown) << m.dump();
  }
}

}  // namespace
}  // namespace qv
