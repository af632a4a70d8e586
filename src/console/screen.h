// Screen output: cursor, video memory cells, text markup, clearing, scrolling, recolouring.
#pragma once

#include <cstdint>

namespace qv {

struct Core;

// Markup bytes of screen texts.
constexpr uint8_t kNewLine = 0x0D;
constexpr uint8_t kHighlight = 0x01;
// Code page 437's left arrow: a glyph, the same byte as Esc's character.
constexpr uint8_t kLeftArrowGlyph = 0x1B;

void locate(Core& p);
void set_cursor(Core& p);
void put_char(Core& p, uint8_t ch);
void put_char_synced(Core& p, uint8_t ch, uint8_t attr);
// Writes one character in attr at row, col: a byte of any value is a glyph, never markup.
void put_cell(Core& p, int row, int col, uint8_t ch, uint8_t attr);
// Draws an ASCIIZ text with markup; returns the position just past the terminator.
const uint8_t* put_string(Core& p, const uint8_t* text);
const uint8_t* put_string(Core& p, const char* text);
// Convenience: cur_row/cur_col = row/col, locate, put_string.
void put_string_at(Core& p, int row, int col, const char* text);
void clear_window(Core& p);
void clear_screen(Core& p);
void scroll_window_up(Core& p);
void scroll_window_down(Core& p);
void clear_text_area(Core& p);
// The viewer's scrolled flag lives in its own state; these honour and set it.
void scroll_text_up(Core& p, bool& scrolled);
void scroll_text_down(Core& p, bool& scrolled);
void paint_row(Core& p, uint8_t attr);
void recolour_cells(Core& p);
void hide_cursor(Core& p);
void show_cursor(Core& p);
void next_foreground(Core& p);
void next_background(Core& p);
void mark_cell(Core& p);
// Video detection at start-up: video_segment, crt_status_port, video_kind, blink.
void detect_video(Core& p);

// Direct cell access: the cell's character byte, its colour byte after it; and a cell's
// offset in video memory, as video_offset holds it.
uint8_t* cell_at(Core& p, int row, int col);
constexpr uint16_t cell_offset(int row, int col) { return static_cast<uint16_t>((row * 80 + col) * 2); }
// The cell's place in the machine's cell_chars() (its character beyond code page 437).
constexpr int cell_index(int row, int col) { return row * 80 + col; }
// Reading cells back, for screens that read the list from video memory.
uint8_t cell_char(const Core& p, int row, int col);
uint8_t cell_attr(const Core& p, int row, int col);
// Sets the current window.
void set_window(Core& p, int top, int left, int bottom, int right);

}  // namespace qv
