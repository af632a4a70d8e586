// Keyboard polling and the idle step shared by every waiting loop.
#include "console/core.h"
#include "console/input.h"

namespace qv {

namespace {
// Any key or mouse event ends the wait at once; the timeout only bounds how long a
// loop that also watches something else (a held button, the clock) sleeps.
constexpr int kIdleMs = 40;
constexpr int kFlushLimit = 120;
constexpr uint16_t kNumLock = 0x20;
}  // namespace

void idle(Core& p) { p.machine.wait_input(kIdleMs); }

uint16_t read_key(Core& p) { return p.machine.read_key(); }

bool key_waiting(Core& p) { return p.machine.key_waiting(); }

void flush_keys(Core& p) {
  for (int i = 0; i < kFlushLimit; ++i) {
    if (!key_waiting(p)) return;
    read_key(p);
  }
}

UserInput wait_input(Core& p, const std::function<bool()>& wanted) {
  for (;;) {
    if (p.mouse.mouse_present) {
      mouse_poll(p);
      if (wanted()) return {UserInput::mouse, 0};
    }
    if (p.con.pushed_key_set) {
      p.con.pushed_key_set = false;
      return {UserInput::key, p.con.pushed_key};
    }
    if (key_waiting(p)) return {UserInput::key, read_key(p)};
    // What is wanted comes with a key or mouse event, so nothing needs a timer here: the
    // machine sleeps until the user does something.
    p.machine.wait_input(Machine::kUntilInput);
  }
}

uint16_t get_key(Core& p) {
  return wait_input(p, [&p] { return p.mouse.any_button != 0; }).word;
}

uint8_t to_upper(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

void save_keyboard_flags(Core& p) { p.con.saved_keyboard_flags = p.machine.keyboard_flags(); }

void restore_keyboard_flags(Core& p) { p.machine.set_keyboard_flags(p.con.saved_keyboard_flags); }

void numlock_off(Core& p) {
  p.machine.set_keyboard_flags(static_cast<uint16_t>(p.machine.keyboard_flags() & ~kNumLock));
}

UserInput wait_key_or_button(Core& p) {
  return wait_input(p, [&p] { return p.mouse.mouse_left == 1 || p.mouse.mouse_right == 1; });
}

}  // namespace qv
