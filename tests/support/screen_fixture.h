// The base of every screen test: a headless machine, a program of type P on it with the
// mouse driver reset, and what a test does with them: keys pressed while a screen waits,
// the screen read back (all of it, a rectangle, a row), the chimes it sounded. Each
// folder's fixture derives from it and adds only what its screens need.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "console/core.h"
#include "console/input.h"
#include "host/headless/headless_machine.h"
#include "support/temp_dir.h"

namespace qv::test {

// ---- The screen read back, for tests that hold a machine of their own -------------------

// Characters and colours of all 2000 cells.
inline std::vector<uint8_t> snapshot(HeadlessMachine& m) {
  return std::vector<uint8_t>(m.video(), m.video() + kVideoBytes);
}

// Characters and colours of a rectangle, to compare a window before and after.
inline std::vector<uint8_t> cells(const HeadlessMachine& m, int top, int left, int bottom,
                                  int right) {
  std::vector<uint8_t> v;
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col) {
      v.push_back(m.char_at(row, col));
      v.push_back(m.attr_at(row, col));
    }
  }
  return v;
}

// A row's text without the blanks after it.
inline std::string trimmed_row(const HeadlessMachine& m, int row) {
  std::string s = m.row_text(row);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The row's text from col, as many characters as want has.
inline bool text_at(const HeadlessMachine& m, int row, int col, const std::string& want) {
  return m.text(row, col, static_cast<int>(want.size())) == want;
}

// Runs a screen; false when the script ran out while it still waited (the screen is
// still up).
template <class F>
bool run_until_script_end(F&& screen) {
  try {
    screen();
    return true;
  } catch (const ScriptEnd&) {
    return false;
  }
}

// Timer divisors of the two chimes.
inline const std::vector<uint16_t> kLowChime = {1323648 / 392, 1323648 / 196};
inline const std::vector<uint16_t> kHighChime = {1323648 / 523, 1323648 / 261};

// True when the chime's tones were sounded one after the other.
inline bool sounded(const HeadlessMachine& m, const std::vector<uint16_t>& chime) {
  for (size_t i = 0; i + chime.size() <= m.tones.size(); ++i) {
    if (std::equal(chime.begin(), chime.end(), m.tones.begin() + static_cast<long>(i))) return true;
  }
  return false;
}

// ---- Input as a hand gives it ----------------------------------------------------------

// A right click held over a few polls of the mouse.
inline void held_right_click(HeadlessMachine& m, int col, int row) {
  m.mouse_move(col, row);
  m.mouse_button(1, true);
  for (int i = 0; i < 3; ++i) m.mouse_move(col, row);
  m.mouse_button(1, false);
}

// A key pressed while the program waits: behind a mouse move, so the key flush that
// comes before a wait (or a look at the keyboard between files) does not take it.
inline void key_while_waiting(HeadlessMachine& m, uint16_t key) {
  m.mouse_move(40, 12);
  m.key(key);
}

// Keys pressed while the program waits, one after another.
inline void press(HeadlessMachine& m, std::initializer_list<uint16_t> keys) {
  for (uint16_t k : keys) key_while_waiting(m, k);
}

// Text typed while the program waits, a character a key.
inline void type(HeadlessMachine& m, const std::string& text) {
  for (char ch : text) key_while_waiting(m, static_cast<uint8_t>(ch));
}

// ---- The base fixture ------------------------------------------------------------------

// How a fixture's machine is built.
struct MachineShape {
  // Drive C: is the fixture's temporary `disk` and the program starts in `start` below it
  // (made when missing); false: a bare machine, its drive C: the host's root.
  bool on_disk = true;
  std::string start;
  std::map<int, std::string> more_drives;  // drive number (0 = A) -> host directory
  DisplayKind kind = DisplayKind::vga;
  bool mouse = true;
  // The program has reset the mouse driver, as every screen finds it; false for what runs
  // below the screens (the print engine) and knows no mouse.
  bool mouse_reset = true;
};

inline MachineShape bare_machine(DisplayKind kind = DisplayKind::vga, bool mouse = true) {
  MachineShape s;
  s.on_disk = false;
  s.kind = kind;
  s.mouse = mouse;
  return s;
}

inline MachineShape on_display(DisplayKind kind) {
  MachineShape s;
  s.kind = kind;
  return s;
}

inline MachineShape on_disk_in(const std::string& start) {
  MachineShape s;
  s.start = start;
  return s;
}

// A program of type P on a machine of type M, with a temporary drive C: and a separate
// configuration directory the machine's VOVIDADE names. Held by a test fixture (as a
// member or through ScreenTest) or made inside one test.
template <class P, class M = HeadlessMachine>
struct OnHeadless {
  explicit OnHeadless(MachineShape how = {})
      : shape(std::move(how)),
        machine_(make_machine()),
        program_(std::make_unique<P>(*machine_)),
        m(*machine_),
        p(*program_) {
    started();
  }
  OnHeadless(const OnHeadless&) = delete;
  OnHeadless& operator=(const OnHeadless&) = delete;

  // The machine and the program built again in the same places, so m and p stay good: the
  // machine reads its drives when it starts, so a test that makes files or changes the
  // shape first rebuilds after.
  void rebuild() {
    std::destroy_at(program_.get());
    std::destroy_at(machine_.get());
    make_start();
    std::construct_at(machine_.get(), dos_config(), shape.kind, shape.mouse);
    std::construct_at(program_.get(), *machine_);
    started();
  }

  // Keys.
  void press(std::initializer_list<uint16_t> keys) { test::press(m, keys); }
  void type(const std::string& text) { test::type(m, text); }
  void held_right_click(int col, int row) { test::held_right_click(m, col, row); }

  // The screen.
  std::vector<uint8_t> snapshot() const { return test::snapshot(m); }
  std::vector<uint8_t> cells(int top, int left, int bottom, int right) const {
    return test::cells(m, top, left, bottom, right);
  }
  std::string text(int row, int col, int len) const { return m.text(row, col, len); }
  std::string row(int r) const { return m.row_text(r); }
  std::string trimmed(int r) const { return trimmed_row(m, r); }
  // Every cell a different character and colour, so a restore shows any stray cell.
  void fill_pattern() {
    uint8_t* v = m.video();
    for (int i = 0; i < kVideoBytes / 2; ++i) {
      v[i * 2] = static_cast<uint8_t>('!' + i % 90);
      v[i * 2 + 1] = static_cast<uint8_t>(i % 251);
    }
  }

  // The chimes.
  bool low_chime() const { return sounded(m, kLowChime); }
  bool high_chime() const { return sounded(m, kHighChime); }

  // Runs a screen (a call taking the program, or none); false when the script ran out
  // while it still waited.
  template <class F>
  bool run(F&& screen) {
    return run_until_script_end([&] {
      if constexpr (std::is_invocable_v<F&, P&>) {
        screen(p);
      } else {
        screen();
      }
    });
  }

  MachineShape shape;
  TempDir disk;    // C:\ (with shape.on_disk)
  TempDir config;  // the configuration directory

 private:
  std::unique_ptr<M> make_machine() {
    make_start();
    return std::make_unique<M>(dos_config(), shape.kind, shape.mouse);
  }
  void make_start() const {
    if (shape.on_disk && !shape.start.empty())
      std::filesystem::create_directories(disk.at(shape.start));
  }
  HostDosConfig dos_config() const {
    HostDosConfig c;
    if (!shape.on_disk) return c;
    c.drives = {{2, disk.path()}};
    for (const auto& [drive, dir] : shape.more_drives) c.drives[drive] = dir;
    c.start_directory = shape.start.empty() ? disk.path() : disk.at(shape.start);
    return c;
  }
  void started() {
    if (shape.on_disk) machine_->set_env("VOVIDADE", config.path());
    if (shape.mouse_reset) mouse_reset(*program_);
  }
  std::unique_ptr<M> machine_;
  std::unique_ptr<P> program_;  // large: kept off the stack

 public:
  M& m;
  P& p;
};

// The same as a test fixture of its own.
template <class P, class M = HeadlessMachine>
struct ScreenTest : ::testing::Test, OnHeadless<P, M> {
  explicit ScreenTest(MachineShape how = {}) : OnHeadless<P, M>(std::move(how)) {}
};

}  // namespace qv::test
