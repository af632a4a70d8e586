// The screens' shared loop: keys through the map, a press to the screen, the step before
// each wait taking a turn or ending the screen.
#include "console/screen_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_fixture.h"

namespace qv {
namespace {

enum class Act : uint8_t { other, up, quit, letter_a };

constexpr KeyBinding<Act> kMap[] = {
    {key::up, KeyMatch::extended, Act::up, nullptr},
    {key::esc, KeyMatch::exact, Act::quit, nullptr},
    {0x1E61, KeyMatch::letter, Act::letter_a, nullptr},
};

const char* name(Act a) {
  switch (a) {
    case Act::up:
      return "up";
    case Act::quit:
      return "quit";
    case Act::letter_a:
      return "a";
    case Act::other:
      break;
  }
  return "other";
}

using ScreenLoop = ConsoleTest;

TEST_F(ScreenLoop, KeysGoThroughTheMapAndPressesToTheScreen) {
  std::vector<std::string> seen;
  m.key(key::up);
  m.key(0x1E41);  // A
  m.key(key::f5);
  m.click(10, 3);
  m.key(key::esc);
  m.key('x');  // after Esc: never read
  int turns = 0;
  run_screen_loop(
      p, ScreenKeys<Act>{kMap, Act::other},
      [&] {
        ++turns;
        return Turn::wait;
      },
      [&](Act a, uint16_t word) {
        seen.push_back(std::string(name(a)) + (a == Act::other ? "/" + std::to_string(word) : ""));
        return a != Act::quit;
      },
      [&] {
        seen.push_back("press at " + std::to_string(p.mouse.mouse_x / 8));
        mouse_wait_release(p);
        return true;
      });
  EXPECT_EQ(seen, (std::vector<std::string>{"up", "a", "other/" + std::to_string(key::f5),
                                            "press at 10", "quit"}));
  EXPECT_EQ(turns, 5);
  EXPECT_FALSE(m.script_empty());
}

TEST_F(ScreenLoop, TheStepBeforeTheWaitTakesTurnsAndEndsTheScreen) {
  m.key('a');
  int steps = 0, keys = 0;
  run_screen_loop(
      p, ScreenKeys<Act>{kMap, Act::other},
      [&] {
        ++steps;
        if (steps <= 2) return Turn::taken;  // no wait on these turns
        return keys == 1 ? Turn::done : Turn::wait;
      },
      [&](Act, uint16_t) { return ++keys, true; }, [] { return true; });
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(keys, 1);
  EXPECT_TRUE(m.script_empty());
}

TEST_F(ScreenLoop, AWantedPollIsTheScreensAndOthersAreNot) {
  // Only the right button is wanted here: a left press is polled past, the key behind it read.
  m.click(5, 5, 0);
  m.key(key::esc);
  int presses = 0;
  run_screen_loop(
      p, ScreenKeys<Act>{kMap, Act::other, [this] { return p.mouse.mouse_right == 1; }},
      [] { return Turn::wait; }, [](Act a, uint16_t) { return a != Act::quit; },
      [&] { return ++presses, true; });
  EXPECT_EQ(presses, 0);
}

}  // namespace
}  // namespace qv
