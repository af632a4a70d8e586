// The copies field on row 0, over the program title, for a tagged cell or the file that
// is printing (on the screen only).
#include "browser/browser.h"
#include "browser/browser_core.h"
#include "console/keeper.h"
#include "console/screen.h"

namespace qv {

namespace {

void at(BrowserCore& p, int row, int col) {
  p.con.cur_row = row;
  p.con.cur_col = col;
  locate(p);
  set_cursor(p);
}

// Five places, leading zeros as blanks.
void put_count(BrowserCore& p, uint16_t value) {
  uint8_t d[5];
  for (int i = 4; i >= 0; --i, value /= 10) d[i] = static_cast<uint8_t>('0' + value % 10);
  for (int i = 0; i < 4 && d[i] == '0'; ++i) d[i] = ' ';
  for (uint8_t c : d) put_char(p, c);
}

}  // namespace

void show_copies(BrowserCore& p, uint8_t count) {
  Keeper s(p, keep::screen);
  p.con.cur_attr = p.settings.mark_attr;
  at(p, 0, 0);
  for (int i = 0; i < 17; ++i) put_char(p, ' ');
  locate(p);
  put_string_at(p, 0, 1, "Copies:");
  at(p, 0, 9);
  put_count(p, count);
  s.restore();
}

}  // namespace qv
