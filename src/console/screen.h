// Screen output: cursor, video memory cells, text markup, clearing, scrolling, recolouring.
#pragma once

#include <cstdint>

namespace qv {

struct Program;

// Markup bytes of screen texts.
constexpr uint8_t kNewLine = 0x0D;
constexpr uint8_t kHighlight = 0x01;

void locate(Program& p);
void set_cursor(Program& p);
void put_char(Program& p, uint8_t ch);
void put_char_synced(Program& p, uint8_t ch, uint8_t attr);
// Draws an ASCIIZ text with markup; returns the position just past the terminator.
const uint8_t* put_string(Program& p, const uint8_t* text);
const uint8_t* put_string(Program& p, const char* text);
// Convenience: cur_row/cur_col = row/col, locate, put_string.
void put_string_at(Program& p, int row, int col, const char* text);
void clear_window(Program& p);
void clear_screen(Program& p);
void scroll_window_up(Program& p);
void scroll_window_down(Program& p);
void clear_text_area(Program& p);
// The viewer's scrolled flag lives in its own state; these honour and set it.
void scroll_text_up(Program& p, bool& scrolled);
void scroll_text_down(Program& p, bool& scrolled);
void paint_row(Program& p, uint8_t attr);
void recolour_cells(Program& p);
void hide_cursor(Program& p);
void show_cursor(Program& p);
void next_foreground(Program& p);
void next_background(Program& p);
void mark_cell(Program& p);
// Video detection at start-up: video_segment, crt_status_port, video_kind, blink.
void detect_video(Program& p);

// Direct cell access for screens that read the list back from video memory.
uint8_t cell_char(const Program& p, int row, int col);
uint8_t cell_attr(const Program& p, int row, int col);
// Sets the current window.
void set_window(Program& p, int top, int left, int bottom, int right);

}  // namespace qv
