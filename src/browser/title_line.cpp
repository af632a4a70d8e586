// Row 0 of the browser: the program title (or the copies of a tagged cell) and the path.
#include <string>

#include "browser/browser.h"
#include "browser/browser_core.h"
#include "browser/browser_parts.h"
#include "console/dialogs.h"
#include "console/keeper.h"
#include "console/screen.h"

namespace qv {

using namespace browser_ui;  // NOLINT: the browser's own helpers

namespace {
constexpr int kPathCol = 22;
constexpr int kLastPathCol = 78;  // column 79 is the frame's corner
}  // namespace

void browser_ui::draw_program_title(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  // The copies field of a tagged cell also covers the frame's corner: give it back.
  p.con.cur_attr = p.settings.normal_attr;
  put_string_at(p, 0, 0, "\xC9");
  p.con.cur_attr = p.settings.mark_attr;
  put_string_at(p, 0, 1, " QUORVANIX V6.6 ");
  kept.restore();
}

void browser_ui::draw_path(BrowserCore& p) {
  Keeper kept(p, keep::cursor);
  std::string dir;
  p.dos().current_directory(0, dir);
  std::string path;
  path.push_back(static_cast<char>('A' + p.dos().current_drive()));
  path += ":\\";
  path += dir;
  // A long path shows as "..." and its tail, inside the frame, so the current
  // directory's own name is always there.
  path = fit_tail(path, kLastPathCol - kPathCol + 1);
  p.con.cur_attr = p.settings.mark_attr;
  p.con.cur_row = 0;
  p.con.cur_col = kPathCol;
  locate(p);
  for (char ch : path) put_char(p, static_cast<uint8_t>(ch));
  kept.restore();
}

void draw_title_line(BrowserCore& p) {
  draw_program_title(p);
  draw_path(p);
}

}  // namespace qv
