// The title screen: the product name in block letters, the version and a key wait.
#include "frame/title_screen.h"

#include "console/input.h"
#include "console/screen.h"
#include "console/window.h"
#include "frame/program.h"

namespace qv {

namespace {

// Paints the start-up title in layers, each over the one before: the cleared screen, a patterned
// background, the framed art window, the version window and the key prompt. The layers share the
// window, the attribute and the blank handling kept in p.con, so their order matters. Blanks are
// transparent until the version window turns that off, and the window covers the full screen again
// before the optional wait.
constexpr uint16_t kMonoSegment = 0xB000;

// Two lines of letters on rows 4 to 9 and 12 to 17, drawn from row 3 with the left
// margin at column 2; blanks are transparent, so only the blocks and their shadow show.
constexpr char kTitleArt[] =
    "\r"
    "     \xDB\xDB\xDB\xDB\xDB\xDB\xBF   \xDB\xDB\xBF   \xDB\xDB\xBF  \xDB\xDB\xDB\xDB\xDB\xDB\xBF "
    " \xDB\xDB\xDB\xDB\xDB\xDB\xDB\xBF\r"
    "    \xDB\xDB\xDA\xC4\xC4\xC4\xDB\xDB\xBF  \xDB\xDB\xB3   \xDB\xDB\xB3 "
    "\xDB\xDB\xDA\xC4\xC4\xC4\xDB\xDB\xBF \xDB\xDB\xDA\xC4\xC4\xC4\xDB\xDB\xBF\r"
    "    \xDB\xDB\xB3   \xDB\xDB\xB3  \xDB\xDB\xB3   \xDB\xDB\xB3 \xDB\xDB\xB3   \xDB\xDB\xB3 "
    "\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDA\xD9\r"
    "    \xDB\xDB\xB3 \xDB\xDB\xDB\xDB\xB3  \xDB\xDB\xB3   \xDB\xDB\xB3 \xDB\xDB\xB3   "
    "\xDB\xDB\xB3 \xDB\xDB\xDA\xC4\xC4\xDB\xDB\xB3\r"
    "    \xC0\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xBF \xC0\xDB\xDB\xDB\xDB\xDB\xDB\xDA\xD9 "
    "\xC0\xDB\xDB\xDB\xDB\xDB\xDB\xDA\xD9 \xDB\xDB\xB3  \xC0\xDB\xDB\xBF\r"
    "     \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9  \xC0\xC4\xC4\xC4\xC4\xC4\xD9   "
    "\xC0\xC4\xC4\xC4\xC4\xC4\xD9  \xC0\xC4\xD9   \xC0\xC4\xD9\r"
    "\r\r"
    "    \xDB\xDB\xBF   \xDB\xDB\xBF   \xDB\xDB\xDB\xDB\xBF   \xDB\xDB\xDB\xBF  \xDB\xDB\xBF "
    "\xDB\xDB\xBF \xDB\xDB\xBF   \xDB\xDB\xBF\r"
    "    \xDB\xDB\xB3   \xDB\xDB\xB3  \xDB\xDB\xDA\xC4\xDB\xDB\xBF  \xDB\xDB\xDB\xDB\xBF "
    "\xDB\xDB\xB3 \xDB\xDB\xB3 \xC0\xDB\xDB\xBF \xDB\xDB\xDA\xD9\r"
    "    \xC0\xDB\xDB\xBF \xDB\xDB\xDA\xD9 \xDB\xDB\xDA\xD9 \xC0\xDB\xDB\xBF "
    "\xDB\xDB\xDA\xDB\xDB\xBF\xDB\xDB\xB3 \xDB\xDB\xB3  \xC0\xDB\xDB\xDB\xDB\xDA\xD9\r"
    "     \xC0\xDB\xDB\xDB\xDB\xDA\xD9  \xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB\xB3 "
    "\xDB\xDB\xB3\xC0\xDB\xDB\xDB\xDB\xB3 \xDB\xDB\xB3  \xDB\xDB\xDA\xC4\xDB\xDB\xBF\r"
    "      \xC0\xDB\xDB\xDA\xD9   \xDB\xDB\xDA\xC4\xC4\xC4\xDB\xDB\xB3 \xDB\xDB\xB3 "
    "\xC0\xDB\xDB\xDB\xB3 \xDB\xDB\xB3 \xDB\xDB\xDA\xD9 \xC0\xDB\xDB\xBF\r"
    "       \xC0\xC4\xD9    \xC0\xC4\xD9   \xC0\xC4\xD9 \xC0\xC4\xD9  \xC0\xC4\xC4\xD9 "
    "\xC0\xC4\xD9 \xC0\xC4\xD9   \xC0\xC4\xD9\r"
    "    \xB0\xB1\xB2\xDB Version 6.60 \xDB\xB2\xB1\xB0";

// The pattern has three characters, so on an 80-column screen each row starts two steps further on
// (80 % 3 = 2), which gives slanting stripes instead of columns. The cursor is set once; put_char
// has to move it on.
void fill_background(Program& p) {
  static constexpr uint8_t kPattern[] = {0xB1, 0xB2, 0xDB};
  p.con.cur_row = 0;
  p.con.cur_col = 0;
  locate(p);
  for (int i = 0; i < kScreenRows * kScreenCols; ++i) put_char(p, kPattern[i % 3]);
}

void draw_art_window(Program& p) {
  set_window(p, 2, 3, 19, 50);
  clear_window(p);
  draw_frame(p);
  // The margin moves only after the frame is drawn at column 3, since each \r in the art returns
  // to win_left. The blanks that start a line then cross the frame's left edge and leave it
  // standing because they are transparent.
  p.con.win_left = 2;
  put_string_at(p, 3, 2, kTitleArt);
  put_string_at(p, 18, 42, "(tm)");
}

void draw_version_window(Program& p) {
  set_window(p, 0, 57, 5, 79);
  p.con.cur_attr = p.settings.normal_attr;
  clear_window(p);
  draw_frame(p);
  // From here on blanks are painted, so the one after "V6.6" and those around the key prompt show
  // in their own attribute.
  p.con.transparent_spaces = 0;
  put_string_at(p, 1, 59, "V6.6 ");
}

void wait_for_user(Program& p) {
  if (p.mouse.mouse_present) {
    // A button pressed while the program was starting lets the title pass at once.
    mouse_press_counters(p);
    if (p.mouse.any_button) return;
  }
  // Keys typed during start-up are dropped first, or get_key would take one of them and end the
  // title unseen.
  flush_keys(p);
  get_key(p);
}

}  // namespace

void show_title_screen(Program& p) {
  p.con.transparent_spaces = 1;
  set_window(p, 0, 0, 24, 79);
  // fill_background and draw_art_window set no attribute of their own and draw in this one.
  p.con.cur_attr = p.settings.highlite_attr;
  clear_window(p);
  if (p.con.video_segment != kMonoSegment) fill_background(p);
  draw_art_window(p);
  draw_version_window(p);
  p.con.cur_attr = p.settings.cursor_attr;
  put_string_at(p, 22, 55, " Press a key ");
  set_window(p, 0, 0, 24, 79);
  if (p.settings.show_title == 1) wait_for_user(p);
}

}  // namespace qv
