// Keyboard, mouse and speaker operations every screen polls through.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

// Key words used across screens.
namespace key {
constexpr uint16_t esc = 0x011B, enter = 0x1C0D, tab = 0x0F09, backspace = 0x0E08,
                   up = 0x4800, down = 0x5000, left = 0x4B00, right = 0x4D00,
                   home = 0x4700, end = 0x4F00, pgup = 0x4900, pgdn = 0x5100,
                   ins = 0x5200, del = 0x5300, f1 = 0x3B00, f2 = 0x3C00, f3 = 0x3D00,
                   f4 = 0x3E00, f5 = 0x3F00, f6 = 0x4000, f7 = 0x4100, f8 = 0x4200,
                   f9 = 0x4300, f10 = 0x4400, space = 0x3920;
constexpr uint8_t scan(uint16_t k) { return k >> 8; }
constexpr uint8_t chr(uint16_t k) { return k & 0xFF; }
}  // namespace key

uint16_t read_key(Program& p);
bool key_waiting(Program& p);
void flush_keys(Program& p);
// A key, or 0 at once when a mouse button is down.
uint16_t get_key(Program& p);
uint8_t to_upper(uint8_t c);
void save_keyboard_flags(Program& p);
void restore_keyboard_flags(Program& p);
void numlock_off(Program& p);

void mouse_reset(Program& p);
void mouse_text_cursor(Program& p);
void mouse_show(Program& p);
void mouse_hide(Program& p);
void mouse_poll(Program& p);
void mouse_press_counters(Program& p);
void mouse_wait_release(Program& p);
// Range in driver units; the pointer goes to x_min + 8, y_min.
void mouse_set_range(Program& p, uint16_t x_min, uint16_t x_max, uint16_t y_min, uint16_t y_max);
void mouse_browser_range(Program& p);
void mouse_set_position(Program& p);
void mouse_to_cell(Program& p);
void cell_to_mouse(Program& p);

// kind 1 high chime, 2 low chime.
void beep(Program& p, uint8_t kind);
void tone(Program& p, uint16_t value);
void delay(Program& p, uint16_t hundredths);
// Reads the DOS time of day.
void time_of_day(Program& p, uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths);
// The shared idle step of every polling loop: lets the machine block briefly when
// nothing is pending, so waiting costs no CPU.
void idle(Program& p);

}  // namespace qv
