// The box character editor: twelve one-character questions over box_table.
#include "setup/box_editor.h"

#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"

namespace qv {

namespace {

constexpr int kCharRow = 13, kAnswerRow = 15, kCharCol = 30;

// Table bytes are characters, whatever their value: never markup.
void put_glyph(PrintCore& p, int row, int col, uint8_t ch) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  put_char(p, ch);
}

// One question about entry; false when it was cancelled.
bool ask(PrintCore& p, int entry) {
  // A reference into the settings, so an answer counts at once and a later cancel doesn't undo it.
  uint8_t& slot = p.settings.box_table[entry];
  put_glyph(p, kAnswerRow, kCharCol, slot);
  p.con.cur_row = kAnswerRow;
  p.con.cur_col = kCharCol;
  locate(p);
  set_cursor(p);
  uint8_t line[5] = {1};
  read_line(p, line);
  if (line[1] == 0xFF) return false;
  // Only a one-character answer replaces the entry; an answer of another length keeps the old
  // character and still goes on to the next question.
  if (line[1] == 1) slot = line[2];
  return true;
}

}  // namespace

void edit_box_chars(PrintCore& p) {
  Keeper kept(p, keep::screen);
  p.con.cur_attr = p.settings.normal_attr;
  set_window(p, 12, 5, 17, 50);
  open_window(p);
  draw_frame(p);
  // Lines of the text start at column 7, so the two returns lead from row 13 to the answer row 15,
  // and the 17 blanks put "to:" at column 24, before the answer at 30.
  p.con.win_left = 7;
  put_string_at(p, 13, 7, "Change IBM Character\r\r                 to:");
  show_cursor(p);
  bool going = true;
  // Entries 0 to 10 have a character to show; entry 11 has none in kBoxEditorChars and is asked
  // separately below.
  for (int entry = 0; going && entry < kBoxQuestions - 1; ++entry) {
    put_glyph(p, kCharRow, kCharCol, kBoxEditorChars[entry]);
    going = ask(p, entry);
  }
  if (going) {
    p.con.win_left = kCharCol;
    put_string_at(p, kCharRow, kCharCol, "Other characters\r       above 127");
    ask(p, kBoxQuestions - 1);
  }
  // The texts moved win_left to 7 or 30, so the window's own bounds are set again before it
  // closes.
  set_window(p, 12, 5, 17, 50);
  close_window(p);
  hide_cursor(p);
  kept.restore();
}

}  // namespace qv
