// The screen that says the configuration file could not be written, and where.
#include <string>
#include <vector>

#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "frame/program.h"
#include "frame/settings_io.h"
#include "host/cp437.h"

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

// Length of the UTF-8 sequence that starts with b, 0 for a byte that starts none.
int sequence_length(uint8_t b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

// The host path is UTF-8: each character becomes the code page glyph that shows it, or
// "?" where there is none (and for bytes that are not UTF-8), one cell per character.
std::vector<uint8_t> path_glyphs(const std::string& path) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < path.size();) {
    uint8_t b = static_cast<uint8_t>(path[i]);
    int len = sequence_length(b);
    char32_t u = len == 1 ? b : b & (0x7F >> len);
    int n = 1;
    while (len > 1 && n < len && i + n < path.size() &&
           (static_cast<uint8_t>(path[i + n]) & 0xC0) == 0x80) {
      u = (u << 6) | (static_cast<uint8_t>(path[i + n]) & 0x3F);
      ++n;
    }
    int glyph = (len > 0 && n == len) ? unicode_to_cp437(u) : -1;
    out.push_back(glyph < 0 ? '?' : static_cast<uint8_t>(glyph));
    i += n;
  }
  return out;
}

std::vector<uint8_t> path_to_show(const std::string& path) {
  std::vector<uint8_t> glyphs = path_glyphs(path);
  if (glyphs.size() <= kPathRoom) return glyphs;
  std::vector<uint8_t> shown = {'.', '.', '.'};
  shown.insert(shown.end(), glyphs.end() - (kPathRoom - 3), glyphs.end());
  return shown;
}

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
  std::vector<uint8_t> shown = path_to_show(p.flags.config_path);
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
