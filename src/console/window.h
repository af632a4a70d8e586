// Pop-up windows over a save stack, the double frame, line input and the decimal reader,
// and the shared helpers every pull-down menu uses.
#pragma once

#include <cstdint>
#include <functional>

namespace qv {

struct Core;

bool open_window(Core& p);   // false: no room, nothing saved
bool close_window(Core& p);  // false: stack empty
void draw_frame(Core& p);
// Line buffer: capacity, count (FFh cancelled), characters, 0Dh, 00h.
void read_line(Core& p, uint8_t* buffer);
// The keys of every line entry: characters up to the capacity, Backspace and Left rub the
// last one out, Enter ends, Esc or the right button cancels. shown(count, added) follows
// each change of the text: added is the new character, 0 for a rub-out.
void edit_line(Core& p, uint8_t* buffer,
               const std::function<void(int count, uint8_t added)>& shown);
// After read_line into the number line: false (low chime) on bad input.
bool read_number(Core& p, uint16_t& value);
// The same on any line buffer.
bool read_number(Core& p, const uint8_t* buffer, uint16_t& value);
// True when the line buffer was cancelled or is empty (the old value stays).
bool line_cancelled_or_empty(const uint8_t* buffer);

}  // namespace qv
