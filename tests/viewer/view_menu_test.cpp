// The View pull-down: its window and tab, and what each key and click leaves for the
// main loop.
#include "console/pulldown.h"
#include "viewer_fixture.h"

namespace qv {
namespace {

TEST_F(ViewerTest, ViewPullDownOpensOutOfItsField) {
  EXPECT_TRUE([&] {
    try {
      view_menu(p);
      return false;
    } catch (const ScriptEnd&) {
      return true;
    }
  }());
  EXPECT_EQ(p.flags.menu_position, menu_pos::view);
  EXPECT_EQ(m.text(4, 15, 10), "\xBA       \xC8\xCD");
  EXPECT_EQ(m.char_at(4, 32), 0xBB);
  EXPECT_EQ(m.text(6, 17, 11), "[V]iew file");
  EXPECT_EQ(m.text(8, 17, 12), "[Esc]  Abort");
  EXPECT_EQ(m.attr_at(6, 16), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(6, 31), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(8, 16), p.con.menu_attr);
}

TEST_F(ViewerTest, ViewPullDownChoices) {
  struct {
    const char* name;
    std::function<void(HeadlessMachine&)> script;
    uint8_t position;
  } cases[] = {
      {"V", [](HeadlessMachine& h) { h.key(0x2F76); }, menu_pos::view_file},
      {"Enter", [](HeadlessMachine& h) { h.key(key::enter); }, menu_pos::view_file},
      {"Down, Enter",
       [](HeadlessMachine& h) {
         h.keys({key::down, key::enter});
       },
       menu_pos::view},
      {"Up twice, Enter",
       [](HeadlessMachine& h) {
         h.keys({key::up, key::up, key::enter});
       },
       menu_pos::view_file},
      {"Esc", [](HeadlessMachine& h) { h.key(key::esc); }, menu_pos::view},
      {"Q", [](HeadlessMachine& h) { h.key(0x1071); }, menu_pos::view},
      {"Left", [](HeadlessMachine& h) { h.key(key::left); }, menu_pos::quit},
      {"Right", [](HeadlessMachine& h) { h.key(key::right); }, menu_pos::print},
      {"click on the item", [](HeadlessMachine& h) { h.click(20, 6); }, menu_pos::view_file},
      {"click on Abort", [](HeadlessMachine& h) { h.click(20, 8); }, menu_pos::view},
      {"click on the left frame", [](HeadlessMachine& h) { h.click(15, 7); }, menu_pos::quit},
      {"click on the right frame", [](HeadlessMachine& h) { h.click(32, 7); }, menu_pos::print},
      {"right button", [](HeadlessMachine& h) { h.click(20, 6, 1); }, menu_pos::view},
  };
  auto before = snapshot();
  for (const auto& c : cases) {
    c.script(m);
    EXPECT_NO_THROW(view_menu(p)) << c.name;
    EXPECT_EQ(p.flags.menu_position, c.position) << c.name;
    EXPECT_EQ(snapshot(), before) << c.name;
    EXPECT_EQ(p.con.cur_row, 5) << c.name;
  }
}

}  // namespace
}  // namespace qv
