// The dialogs every screen may need: framed windows, cleared areas, the answers they wait
// for, and texts cut to the room a window has.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct Core;

// Opens a window over the rectangle in attr (saving what is under it); framed when asked.
void open_area(Core& p, int top, int left, int bottom, int right, uint8_t attr, bool framed);
// Blanks the rectangle in attr, saving nothing.
void clear_area(Core& p, int top, int left, int bottom, int right, uint8_t attr);
// Writes text (no markup) at row, col in the current colour.
void write_at(Core& p, int row, int col, const std::string& text);
// The answer to a question that names its keys: waits for Esc or one of the upper-case
// letters (typed in either case); other keys and the mouse buttons answer nothing. The
// upper-case letter, or key::esc_chr.
uint8_t wait_choice(Core& p, std::string_view letters);
// Y, N or Esc, as wait_choice.
uint8_t wait_yes_no(Core& p);
// True when a key is waiting and it is Esc; a waiting key is taken either way.
bool esc_waiting(Core& p);
// Waits for any key or a mouse button (and its release); the key word, or 0 for a button.
uint16_t wait_key_or_click(Core& p);
// What a failed write or creation says, for a DOS error code: copying and printing show
// the same words for the same fault.
const char* write_error_text(int dos_error);
// The text as it fits in width cells: whole, or "..." and its tail.
std::string fit_tail(const std::string& text, size_t width);

}  // namespace qv
