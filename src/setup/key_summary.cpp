// The key summary windows: Alt keys, Ctrl keys and the wider mouse summary.
#include "console/dialogs.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

constexpr int kTop = 10, kLeft = 12, kBottom = 23, kRight = 68, kMouseRight = 79;
constexpr int kTextCol = 14;
constexpr int kPointerCol = 55;

}  // namespace

void show_key_summary(PrintCore& p, KeySummary which) {
  Keeper kept(p, keep::screen | keep::locate);
  p.con.cur_attr = p.con.menu_attr;
  // The longest mouse line has 65 characters and runs from column 14 to 78, just inside a right
  // border at 79.
  set_window(p, kTop, kLeft, kBottom, which == KeySummary::mouse_keys ? kMouseRight : kRight);
  open_window(p);
  p.con.cur_attr = p.settings.highlite_attr;
  draw_frame(p);
  p.con.cur_attr = p.con.menu_attr;
  SummaryText text = key_summary_text(which);
  // The 13 lines of the longer summaries take rows 10 to 22; one more would overwrite the bottom
  // border on row 23.
  for (int i = 0; i < text.count; ++i) put_string_at(p, kTop + i, kTextCol, text.lines[i]);
  mouse_wait_release(p);
  wait_key_or_click(p);
  close_window(p);
  kept.restore();
  p.mouse.mouse_x = kPointerCol * 8;
  // The row is the caller's again only after the restore above, so the pointer is placed last.
  p.mouse.mouse_y = static_cast<uint16_t>(p.con.cur_row * 8);
  mouse_set_position(p);
}

}  // namespace qv
