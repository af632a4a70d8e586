// The screen that says the configuration file could not be written, and where.
#include <string>
#include <vector>

#include "console/host_text.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "frame/program.h"
#include "frame/settings_io.h"

namespace qv {

namespace {

constexpr char kDataPathText[] =
    "Your SET VOVIDADE=  statement is not set up correctly!\r"
    "Please read Q64.DOC file or the READ.ME file included,\r"
    "for easy instructions.\r"
    "Else your disk may be write-protected!\r"
    "\r"
    "Quorvanix could not find the following path.\r"
    "\r"
    "\r"
    "\r"
    "Press a key.";

// Columns 9 to 72 lie inside the frame; a longer host path shows its tail.
constexpr size_t kPathRoom = 64;

}  // namespace

void show_data_path_error(Program& p) {
  Keeper kept(p, keep::cursor | keep::locate | keep::hardware);
  flush_keys(p);
  set_window(p, 7, 7, 18, 73);
  p.con.cur_attr = p.settings.normal_attr;
  open_window(p);
  p.con.cur_attr = p.settings.highlite_attr;
  draw_frame(p);
  p.con.cur_attr = p.settings.normal_attr;
  p.con.win_left = 9;
  put_string_at(p, 8, 9, kDataPathText);
  // The path is host text: no byte in it may be taken as markup.
  std::vector<uint8_t> shown = host_text_cells(p.session.config_path, kPathRoom);
  p.con.cur_row = 14;
  p.con.cur_col = 9;
  locate(p);
  for (uint8_t ch : shown) {
    put_char(p, ch);
    ++p.con.cur_col;
  }
  get_key(p);
  close_window(p);
  kept.restore();
}

}  // namespace qv
