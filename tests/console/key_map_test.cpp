// Key maps: how an entry's key word matches a key read, and the first match winning.
#include "console/key_map.h"

#include <gtest/gtest.h>

#include "console/fields.h"

namespace qv {
namespace {

enum class Act : uint8_t { none, by_scan, letter, lower_n, upper_n, first, second, down, two };

constexpr KeyBinding<Act> kMap[] = {
    {key::f1, KeyMatch::scan, Act::by_scan, "[F1]"},
    {key::down, KeyMatch::extended, Act::down, nullptr},
    {0x0332, KeyMatch::letter, Act::two, nullptr},  // 2
    {0x1E61, KeyMatch::letter, Act::letter, nullptr},  // a
    {0x316E, KeyMatch::exact, Act::lower_n, nullptr},  // n
    {0x314E, KeyMatch::exact, Act::upper_n, nullptr},  // N
    {key::home, KeyMatch::scan, Act::first, nullptr},
    {key::home, KeyMatch::scan, Act::second, nullptr},
};

TEST(KeyMap, MatchesByScanLetterOrExactCharacter) {
  struct Case {
    uint16_t key;
    Act want;
  } cases[] = {
      {key::f1, Act::by_scan},
      {0x5400, Act::none},                    // Shift-F1 has its own scan code
      {0x1E61, Act::letter}, {0x1E41, Act::letter},  // a, A
      {key::alt_a, Act::none},                // Alt-A types no character
      {0x316E, Act::lower_n}, {0x314E, Act::upper_n},
      {0x4737, Act::first},                   // keypad 7 with Num Lock: Home by its scan code
      {key::down, Act::down}, {0x50E0, Act::down},   // Down, and the grey Down
      {0x5032, Act::two},                     // keypad 2 with Num Lock types its digit
      {key::esc, Act::none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_action<Act>(kMap, c.key, Act::none), c.want) << std::hex << c.key;
  }
}

TEST(Fields, FindsTheFieldHoldingACell) {
  constexpr Field<Act> kRow[] = {{24, 2, 4, "[a]", Act::first}, {24, 6, 6, nullptr, Act::second}};
  struct Case {
    int row, col;
    Act want;
  } cases[] = {{24, 1, Act::none}, {24, 2, Act::first}, {24, 4, Act::first}, {24, 5, Act::none},
               {24, 6, Act::second}, {23, 3, Act::none}, {24, 7, Act::none}};
  for (const Case& c : cases) {
    const Field<Act>* f = field_at<Act>(kRow, c.row, c.col);
    EXPECT_EQ(f ? f->action : Act::none, c.want) << c.row << "," << c.col;
  }
}

}  // namespace
}  // namespace qv
