// The presenter: shows video memory on the terminal, cell by changed cell, with the
// code page 437 glyphs, the attribute looks, the mouse pointer and the hardware cursor.
#pragma once

#include <cstdint>

#include "host/machine.h"
#include "host/mouse_driver.h"
#include "host/terminal/terminal_session.h"

namespace qv {

class TerminalPresenter {
 public:
  TerminalPresenter(TerminalSession& session, DisplayKind kind);
  // Writes the cells that differ from what was last shown, then updates the terminal.
  // Sends nothing and returns false when nothing changed.
  // chars: the machine's cell_chars(), for the cells that show a character beyond code
  // page 437.
  bool draw(const uint8_t* video, const char32_t* chars, const MouseDriver& mouse);
  void set_blink(bool on);
  void set_cursor_position(int row, int col);
  void set_cursor_shape(uint8_t start, uint8_t end);
  // Takes the terminal's size again and repaints everything.
  void resize();
  // Repaints everything (the terminal may have been used by something else).
  void repaint_all();
  // Smaller than 80 by 25: a message shows instead of the screen.
  bool too_small() const { return too_small_; }

 private:
  void put_cell(int row, int col, uint16_t word, char32_t extra, char32_t before, char32_t after);
  bool shows_as_itself(char32_t c, int cells) const;
  short pair_for(uint8_t fg, uint8_t bg);
  void show_size_message();
  void place_cursor();

  TerminalSession& session_;
  DisplayKind kind_;
  bool blink_ = true;
  bool too_small_ = false;
  bool message_shown_ = false;
  bool full_ = true;
  int rows_ = 0, cols_ = 0;
  int cursor_row_ = 0, cursor_col_ = 0;
  uint8_t cursor_start_ = 6, cursor_end_ = 7;
  bool cursor_dirty_ = true;
  int cursor_mode_ = -1;  // what curses was last told: 0 hidden, 1 normal, 2 block
  uint32_t shown_[kScreenRows * kScreenCols];
  uint8_t last_video_[kVideoBytes] = {};  // video memory at the last draw: the quick check
  char32_t shown_chars_[kScreenCells] = {};  // the character beyond code page 437 shown
  char32_t last_chars_[kScreenCells] = {};
  int last_prow_ = -2, last_pcol_ = -2;
  uint32_t last_pointer_ = 0;
  short pairs_[256] = {};  // background * 16 + foreground -> colour pair, 0 not made yet
  short next_pair_ = 1;
  bool single_width_[256] = {};  // the Unicode glyph shows in one cell
};

}  // namespace qv
