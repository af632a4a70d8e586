// Keyboard, mouse and speaker operations every screen polls through.
#pragma once

#include <cstdint>
#include <functional>

namespace qv {

struct Core;

// Key words used across screens.
namespace key {
constexpr uint16_t esc = 0x011B, enter = 0x1C0D, tab = 0x0F09, backspace = 0x0E08,
                   up = 0x4800, down = 0x5000, left = 0x4B00, right = 0x4D00,
                   home = 0x4700, end = 0x4F00, pgup = 0x4900, pgdn = 0x5100,
                   ins = 0x5200, del = 0x5300, f1 = 0x3B00, f2 = 0x3C00, f3 = 0x3D00,
                   f4 = 0x3E00, f5 = 0x3F00, f6 = 0x4000, f7 = 0x4100, f8 = 0x4200,
                   f9 = 0x4300, f10 = 0x4400, space = 0x3920;
// Alt with a letter: scan code, character 0.
constexpr uint16_t alt_a = 0x1E00, alt_b = 0x3000, alt_c = 0x2E00, alt_d = 0x2000, alt_e = 0x1200,
                   alt_f = 0x2100, alt_g = 0x2200, alt_h = 0x2300, alt_i = 0x1700, alt_j = 0x2400,
                   alt_k = 0x2500, alt_l = 0x2600, alt_m = 0x3200, alt_n = 0x3100, alt_o = 0x1800,
                   alt_p = 0x1900, alt_q = 0x1000, alt_r = 0x1300, alt_s = 0x1F00, alt_t = 0x1400,
                   alt_u = 0x1600, alt_v = 0x2F00, alt_w = 0x1100, alt_x = 0x2D00, alt_y = 0x1500,
                   alt_z = 0x2C00;
// Ctrl with a letter: scan code, control character.
constexpr uint16_t ctrl_a = 0x1E01, ctrl_b = 0x3002, ctrl_c = 0x2E03, ctrl_d = 0x2004,
                   ctrl_e = 0x1205, ctrl_f = 0x2106, ctrl_g = 0x2207, ctrl_h = 0x2308,
                   ctrl_i = 0x1709, ctrl_j = 0x240A, ctrl_k = 0x250B, ctrl_l = 0x260C,
                   ctrl_m = 0x320D, ctrl_n = 0x310E, ctrl_o = 0x180F, ctrl_p = 0x1910,
                   ctrl_q = 0x1011, ctrl_r = 0x1312, ctrl_s = 0x1F13, ctrl_t = 0x1414,
                   ctrl_u = 0x1615, ctrl_v = 0x2F16, ctrl_w = 0x1117, ctrl_x = 0x2D18,
                   ctrl_y = 0x1519, ctrl_z = 0x2C1A;
constexpr uint16_t hash = 0x0423;  // "#"
constexpr uint8_t scan(uint16_t k) { return k >> 8; }
constexpr uint8_t chr(uint16_t k) { return k & 0xFF; }
constexpr uint8_t esc_chr = chr(esc);      // Esc's character, whatever its scan code
constexpr uint8_t enter_chr = chr(enter);  // Enter's (carriage return)
// A key without a character: 00h, or E0h on the grey keys.
constexpr uint8_t grey_chr = 0xE0;
constexpr bool is_extended(uint16_t k) { return chr(k) == 0 || chr(k) == grey_chr; }
// Esc by its scan code or its character (Ctrl-[ types it too).
constexpr bool is_esc(uint16_t k) { return scan(k) == scan(esc) || chr(k) == esc_chr; }
}  // namespace key

// What the one wait of every screen returned: a key it read, or a mouse poll (in
// p.mouse) that the screen wanted.
struct UserInput {
  enum Kind : uint8_t { key, mouse } kind;
  uint16_t word;  // the key word; 0 for the mouse
};
// Waits without spinning (through the machine's idle wait) for a key, the pushed-back
// key of a line entry first, or, when a mouse is present, for a poll that wanted
// accepts; the mouse is polled before each look at the keyboard.
UserInput wait_input(Core& p, const std::function<bool()>& wanted);
// The same for a key, or a press of either button (its poll left in p.mouse).
UserInput wait_key_or_button(Core& p);

uint16_t read_key(Core& p);
bool key_waiting(Core& p);
void flush_keys(Core& p);
// A key, or 0 at once when a mouse button is down.
uint16_t get_key(Core& p);
uint8_t to_upper(uint8_t c);
void save_keyboard_flags(Core& p);
void restore_keyboard_flags(Core& p);
void numlock_off(Core& p);

void mouse_reset(Core& p);
void mouse_text_cursor(Core& p);
void mouse_show(Core& p);
void mouse_hide(Core& p);
void mouse_poll(Core& p);
void mouse_press_counters(Core& p);
void mouse_wait_release(Core& p);
// Range in driver units; the pointer goes to x_min + 8, y_min.
void mouse_set_range(Core& p, uint16_t x_min, uint16_t x_max, uint16_t y_min, uint16_t y_max);
void mouse_browser_range(Core& p);
void mouse_set_position(Core& p);
void mouse_to_cell(Core& p);
void cell_to_mouse(Core& p);

// The two chimes: high for a done step, low for a refusal or an error.
namespace chime {
constexpr uint8_t high = 1, low = 2;
}  // namespace chime
void beep(Core& p, uint8_t kind);
void tone(Core& p, uint16_t value);
void delay(Core& p, uint16_t hundredths);
// Reads the DOS time of day.
void time_of_day(Core& p, uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths);
// The shared idle step of every polling loop: lets the machine block briefly when
// nothing is pending, so waiting costs no CPU.
void idle(Core& p);

}  // namespace qv
