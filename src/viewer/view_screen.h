// The viewer's screen: one viewing's state, the text area and row 24.
#pragma once

#include <cstdint>
#include <vector>

#include "viewer/view_commands.h"
#include "viewer/view_window.h"

namespace qv {

struct PrintCore;
struct ViewerState;

// What the window's moves do to rows 0-23, on the console.
class ViewTextArea : public ViewScreen {
 public:
  explicit ViewTextArea(PrintCore& p) : p_(p) {}
  void clear_text_area() override;
  void scroll_text_up() override;
  void scroll_text_down() override;
  void show_reading_box() override;

 private:
  PrintCore& p_;
};

struct Viewing {
  Viewing(PrintCore& core, ViewerState& s);
  PrintCore& p;
  ViewerState& state;
  ViewTextArea area;
  ViewWindow w;
  uint8_t name[13] = {};
  std::vector<uint8_t> shown_name;  // row 24's name field: the file's own name for an alias
  uint8_t fits_one_screen = 0;
  uint8_t screen_line_feeds = 0;
  uint64_t page_end = 0;  // the file offset where the page drawn last stopped
  uint16_t first_page_line_feeds = 1;
  bool done = false;
  bool utf8 = false;  // the file is shown as UTF-8 (U switches it with code page 437)
  // The match found last, drawn highlighted: bytes [mark_from, mark_to) of the line that
  // starts at mark_line.
  bool marked = false;
  uint64_t mark_from = 0, mark_to = 0, mark_line = 0;
};

// Draws the page from the window's top; true when it filled all 24 rows.
bool view_draw(Viewing& v);
void view_draw_bar(Viewing& v);
// After a move: the page, row 24 when the page is full, and the jump to the last full page
// when the end shows on a page with 12 line feeds or fewer.
void view_after_move(Viewing& v);
// The V, F1 and F2 keys: the same page again, cleared first.
void view_redraw(Viewing& v);
// A key of the command loop, as its action in the viewer's key map (view_key_map()).
void view_key(Viewing& v, ViewAction a);
// The / key: asks for a text on row 24 and finds it from the top line on.
void view_find_ask(Viewing& v);
// The n and N keys: the next line holding the text, or the previous one.
void view_find_again(Viewing& v, bool forward);
// A left button down on row 24 at column col (held buttons repeat through this).
void view_click(Viewing& v, int col);

}  // namespace qv
