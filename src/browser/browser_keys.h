// The browser's table of keys that open another layer's screen. The browser knows none
// of those screens: the frame installs the table (tests install their own), and the
// browser looks a key up in it before its own keys.
#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace qv {

// What the browser does once a key's action is over.
enum class KeyThen : uint8_t {
  loop,              // the next turn of the browser
  main,              // back to the main loop with no command
  loop_keep_screen,  // the next turn, leaving the cursor bar unpainted
  main_keep_screen,  // back to the main loop; its next turn leaves the cursor bar alone
  main_restart,      // back to the main loop, which reads and draws everything anew
};

struct KeyAction {
  // An action that returns bool says whether it changed the directory: when it did, the
  // browser goes back to the main loop to read it anew, whatever then says.
  template <class F>
  KeyAction(uint16_t k, F f, KeyThen t, const char* d = nullptr) : key(k), then(t), description(d) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&>, bool>) {
      action = std::move(f);
    } else {
      action = [f]() mutable {
        f();
        return false;
      };
    }
  }

  // A character key (matched upper-cased) or an extended key (matched by scan code).
  uint16_t key;
  std::function<bool()> action;
  KeyThen then;
  const char* description;  // as the help page, a key summary or the key panel names it
};

struct BrowserKeys {
  std::vector<KeyAction> keys;
  // Run at every turn after the title line is drawn (the information line).
  std::function<void()> each_turn;
};

// The entry for key word k, or nullptr.
const KeyAction* find_key_action(const BrowserKeys& t, uint16_t k);

}  // namespace qv
