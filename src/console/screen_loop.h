// The one loop every screen with a key map runs: it waits for a key or a mouse poll the
// screen wants, looks the key up in the screen's map and hands the action on, so a screen
// says what its keys do in a table and what a click does in one function.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "console/input.h"
#include "console/key_map.h"

namespace qv {

template <class Action>
struct ScreenKeys {
  std::span<const KeyBinding<Action>> map;
  Action otherwise;  // a key the map does not hold
  // The mouse polls the screen takes; empty: a press of either button.
  std::function<bool()> wanted = {};
};

// What a screen's step before the wait says: wait for input, the step took this turn
// itself (a button held down, say), or the screen is done.
enum class Turn : uint8_t { wait, taken, done };

// One wait: a key comes back as its action in the map, a wanted mouse poll (left in
// p.mouse) with mouse set.
template <class Action>
struct ScreenInput {
  bool mouse;
  Action action;  // a key's action
  uint16_t word;  // the key word
};

template <class Action>
ScreenInput<Action> next_screen_input(Core& p, const ScreenKeys<Action>& keys) {
  UserInput in = keys.wanted ? wait_input(p, keys.wanted) : wait_key_or_button(p);
  if (in.kind == UserInput::mouse) return {true, keys.otherwise, 0};
  return {false, key_action(keys.map, in.word, keys.otherwise), in.word};
}

// Runs a screen until before() says it is done or on_key / on_mouse return false.
// before() runs ahead of each wait (a redraw, a held button); on_key gets the key's
// action and the key word.
template <class Action, class Before, class OnKey, class OnMouse>
void run_screen_loop(Core& p, const ScreenKeys<Action>& keys, Before&& before, OnKey&& on_key,
                     OnMouse&& on_mouse) {
  for (;;) {
    Turn t = before();
    if (t == Turn::done) return;
    if (t == Turn::taken) continue;
    ScreenInput<Action> in = next_screen_input(p, keys);
    bool go_on = in.mouse ? on_mouse() : on_key(in.action, in.word);
    if (!go_on) return;
  }
}

}  // namespace qv
