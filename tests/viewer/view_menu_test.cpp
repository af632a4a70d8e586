// The View pull-down: its window and tab, and what each key and click leaves for the
// main loop.
#include "console/pulldown.h"
#include "viewer_fixture.h"

namespace qv {
namespace {

// With no input queued, view_menu draws its window and then runs out of script, so the open menu
// stays in video memory for the cell checks.
TEST_F(ViewerTest, ViewPullDownOpensOutOfItsField) {
  // ScriptEnd is the passing outcome here; a normal return would mean the menu closed without any
  // input.
  EXPECT_TRUE([&] {
    try {
      view_menu(p);
      return false;
    } catch (const ScriptEnd&) {
      return true;
    }
  }());
  // Row 4 is the window's top edge: the left side at column 15 runs on upward, seven blank cells
  // leave the tab open, and the corner at column 23 starts the border that ends at column 32.
  EXPECT_EQ(m.text(4, 15, 10), "\xBA       \xC8\xCD");
  EXPECT_EQ(m.char_at(4, 32), 0xBB);
  EXPECT_EQ(m.text(6, 17, 11), "[V]iew file");
  EXPECT_EQ(m.text(8, 17, 12), "[Esc]  Abort");
  // The selection bar covers the whole inside width, columns 16 to 31, not just the item's text.
  EXPECT_EQ(m.attr_at(6, 16), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(6, 31), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(8, 16), p.con.menu_attr);
}

TEST_F(ViewerTest, ViewPullDownChoices) {
  struct {
    const char* name;
    std::function<void(HeadlessMachine&)> script;
    ViewChoice chosen;
    // Otherwise the neighbouring menu on the side of the arrow key or clicked frame: quit to the
    // left, print to the right.
    uint8_t towards;  // 0: closed in place
  } cases[] = {
      {"V", [](HeadlessMachine& h) { h.key(0x2F76); }, ViewChoice::view_file, 0},
      {"Enter", [](HeadlessMachine& h) { h.key(key::enter); }, ViewChoice::view_file,
       0},
      {"Down, Enter",
       [](HeadlessMachine& h) {
         // One Down moves from the view item to Abort, so Enter gives the same result as Esc.
         h.keys({key::down, key::enter});
       },
       ViewChoice::left, 0},
      {"Up twice, Enter",
       [](HeadlessMachine& h) {
         h.keys({key::up, key::up, key::enter});
       },
       ViewChoice::view_file, 0},
      {"Esc", [](HeadlessMachine& h) { h.key(key::esc); }, ViewChoice::left, 0},
      {"Q", [](HeadlessMachine& h) { h.key(0x1071); }, ViewChoice::left, 0},
      {"Left", [](HeadlessMachine& h) { h.key(key::left); }, ViewChoice::left, menu_pos::quit},
      {"Right", [](HeadlessMachine& h) { h.key(key::right); }, ViewChoice::left, menu_pos::print},
      {"click on the item", [](HeadlessMachine& h) { h.click(20, 6); }, ViewChoice::view_file,
       0},
      {"click on Abort", [](HeadlessMachine& h) { h.click(20, 8); }, ViewChoice::left,
       0},
      {"click on the left frame", [](HeadlessMachine& h) { h.click(15, 7); }, ViewChoice::left,
       menu_pos::quit},
      {"click on the right frame", [](HeadlessMachine& h) { h.click(32, 7); }, ViewChoice::left,
       menu_pos::print},
      {"right button", [](HeadlessMachine& h) { h.click(20, 6, 1); }, ViewChoice::left,
       0},
  };
  // Taken once for all cases, so each must leave the screen as the first found it.
  auto before = snapshot();
  for (const auto& c : cases) {
    c.script(m);
    // Starts as the opposite of the expected choice, so a call that throws cannot pass by leaving
    // it untouched.
    ViewChoice chosen = c.chosen == ViewChoice::left ? ViewChoice::view_file : ViewChoice::left;
    uint8_t towards = 0xFF;
    EXPECT_NO_THROW({
      MenuExit<ViewChoice> e = view_menu(p);
      chosen = e.choice;
      towards = e.towards;
    }) << c.name;
    EXPECT_EQ(chosen, c.chosen) << c.name;
    EXPECT_EQ(towards, c.towards) << c.name;
    EXPECT_EQ(snapshot(), before) << c.name;
    // The fixture's cursor row, which the menu must put back.
    EXPECT_EQ(p.con.cur_row, 5) << c.name;
  }
}

}  // namespace
}  // namespace qv
