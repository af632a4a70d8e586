// Line entry in a field of fixed width: the tail of a long text shown, the cells beyond
// the field untouched, and the line buffer as every line entry leaves it.
#include "console/line_field.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/core.h"
#include "console/input.h"
#include "host/headless/headless_machine.h"
#include "support/screen_fixture.h"

namespace qv {
namespace {

TEST(LineField, KeysTextAndCells) {
  struct Case {
    const char* what;
    int capacity;
    std::function<void(HeadlessMachine&)> script;
    int count;          // the count byte (0xFF cancelled)
    const char* text;   // the characters kept
    const char* field;  // the six cells of the field
    int cursor;         // the cursor column afterwards
  } cases[] = {
      {"short", 20,
       [](auto& m) {
         m.keys({'a', 'b', 'c', key::enter});
       },
       3, "abc", "abc   ", 13},
      {"longer than the field: its tail", 20,
       [](auto& m) {
         m.keys({'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', key::enter});
       },
       8, "abcdefgh", "defgh ", 15},
      {"rubbed out by Backspace and Left", 20,
       [](auto& m) {
         m.keys({'a', 'b', 'c', 'd', 'e', 'f', 'g', key::backspace, key::left, key::enter});
       },
       5, "abcde", "abcde ", 15},
      {"Backspace on an empty line", 20,
       [](auto& m) {
         m.keys({key::backspace, 'x', key::enter});
       },
       1, "x", "x     ", 11},
      {"no more than the capacity", 3,
       [](auto& m) {
         m.keys({'a', 'b', 'c', 'd', key::enter});
       },
       3, "abc", "abc   ", 13},
      {"Esc cancels", 20,
       [](auto& m) {
         m.keys({'a', 'b', key::esc});
       },
       0xFF, "ab", "ab    ", 12},
      {"the right button cancels", 20,
       [](auto& m) {
         m.keys({'a'});
         m.click(40, 12, 1);
       },
       0xFF, "a", "a     ", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessMachine m;
    Core p{m};
    mouse_reset(p);
    uint8_t* v = m.video();
    for (int i = 0; i < 2000; ++i) v[i * 2] = '#';
    uint8_t buffer[24] = {static_cast<uint8_t>(c.capacity)};
    p.con.cur_row = 3;
    p.con.cur_col = 10;
    c.script(m);
    ASSERT_TRUE(test::run_until_script_end([&] { read_line_in_field(p, buffer, 6); }));
    EXPECT_EQ(buffer[1], c.count);
    std::string kept(reinterpret_cast<const char*>(buffer + 2), std::string(c.text).size());
    EXPECT_EQ(kept, c.text);
    EXPECT_EQ(buffer[2 + kept.size()], 0x0D);
    EXPECT_EQ(m.text(3, 9, 8), std::string("#") + c.field + "#");
    EXPECT_EQ(p.con.cur_col, c.cursor);
  }
}

}  // namespace
}  // namespace qv
