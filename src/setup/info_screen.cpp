// The info window: mouse, DOS version, video card and where the configuration lives.
#include <string>
#include <vector>

#include "console/dialogs.h"
#include "console/host_text.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"
#include "setup/setup_screens.h"

namespace qv {

namespace {

constexpr uint16_t kMonoSegment = 0xB000;
constexpr int kPathRow = 13, kPathCol = 9;
constexpr size_t kPathRoom = 64;  // columns 9 to 72, inside the frame

// The directory of the configuration file: its host path without the file name.
std::string directory_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  return path.substr(0, slash == 0 ? 1 : slash);
}

void draw_info(PrintCore& p) {
  p.con.cur_attr = p.settings.highlite_attr;
  set_window(p, 7, 7, 18, 73);
  open_window(p);
  draw_frame(p);
  p.con.win_left = 9;
  put_string_at(p, 8, 9, kInfoText);
  put_string_at(p, 10, 17, p.mouse.mouse_present ? "yes" : "no");
  char version[6];
  dos_version_text(p.session.dos_major, p.session.dos_minor, version);
  put_string_at(p, 10, 36, version);
  put_string_at(p, 10, 61, video_card_name(p.con.video_kind));
  put_string_at(p, 11, 61, p.con.video_segment != kMonoSegment ? "Color" : "Mono");
  std::vector<uint8_t> shown = host_text_cells(directory_of(p.session.config_path), kPathRoom);
  p.con.cur_row = kPathRow;
  p.con.cur_col = kPathCol;
  locate(p);
  for (uint8_t ch : shown) {
    put_char(p, ch);
    ++p.con.cur_col;
  }
  p.con.win_left = 7;
}

}  // namespace

bool info_screen(PrintCore& p, bool wait) {
  Keeper kept(p, keep::screen | keep::locate);
  draw_info(p);
  if (wait) wait_key_or_click(p);
  close_window(p);
  hide_cursor(p);
  kept.restore();
  return p.con.video_kind == video_kind::vga && p.con.video_segment != kMonoSegment;
}

}  // namespace qv
