// Fuzz target: the viewer's drawing of file bytes. A file of any bytes is opened in the
// viewer, moved through with the viewer's keys (moves, the line-end marks, box view),
// and its page drawn on a screen filled with a marker: every cell the page shows must be
// what a plain rendering of the file's lines from the top says (line feeds, carriage
// returns, tabs to every eighth column, backspaces that stop at column 0, the filter,
// the marks, box translation), and no other cell may change: only rows 0-23 and columns
// 0-79 are ever written, however long a line runs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "console/input.h"
#include "console/key_map.h"
#include "frame/program.h"
#include "fuzz_support.h"
#include "host/headless/headless_machine.h"
#include "print/box_table.h"
#include "viewer/view_commands.h"
#include "viewer/view_screen.h"
#include "viewer/viewer_state.h"

namespace {

using namespace qv;
using fuzz::check;

constexpr uint8_t kMarkChar = 0xFE, kMarkAttr = 0x99;

struct Cell {
  int ch = -1;  // -1: the page leaves the cell alone
};

// The page from top, as the viewer's rules for each byte say.
std::vector<Cell> rendering(const std::string& file, uint64_t top, const ViewerState& s,
                            const SettingsRecord& r) {
  std::vector<Cell> cells(24 * 80);
  int row = 0;
  long col = 0;
  auto put = [&](uint8_t ch) {
    if (col < 80) cells[row * 80 + col].ch = ch;
    ++col;
  };
  for (uint64_t at = top; at < file.size(); ++at) {
    uint8_t c = static_cast<uint8_t>(file[at]);
    if (c == 0x0D || c == 0x1A) continue;
    if (c == 0x0A) {
      if (s.eol_marks) put(0x11);
      col = 0;
      if (++row == 24) break;
    } else if (c == 0x09) {
      do put(' ');
      while (col % 8 != 0);
    } else if (c == 0x08) {
      if (col > 0) --col;
    } else if (!(c < 0x20 && r.filter_on)) {
      put(s.box_view ? box_translate(r.box_table, c) : c);
    }
  }
  return cells;
}

std::string make_file(const uint8_t* data, size_t size, uint8_t stretch) {
  std::string f(reinterpret_cast<const char*>(data), size);
  // Some inputs grow long lines, so the drawing meets tails far past column 79 and
  // windows beyond the first.
  if (stretch & 1) {
    std::string g;
    for (char c : f) g.append(c == 'L' ? 200 : 1, c);
    f = g;
  }
  if (stretch & 2) {
    std::string g;
    for (int i = 0; i < 1 + (stretch >> 2) % 8; ++i) g += f;
    f = g;
  }
  return f;
}

constexpr uint16_t kKeys[] = {key::down, key::up,  key::pgdn, key::pgup, key::home,
                              key::end,  key::f1,  key::f2,   0x2F76 /* v */, key::down};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const uint8_t flags = data[0];
  size_t keys = data[1] % 16;
  if (keys > size - 2) keys = size - 2;
  const uint8_t* key_bytes = data + 2;
  std::string file = make_file(data + 2 + keys, size - 2 - keys, flags >> 1);

  const std::string& dir = fuzz::scratch_dir("view-draw");
  {
    std::ofstream out(dir + "/F.TXT", std::ios::binary | std::ios::trunc);
    out << file;
  }
  HostDosConfig c;
  c.drives = {{2, dir}};
  c.start_directory = dir;
  auto m = std::make_unique<HeadlessMachine>(c);
  auto program = std::make_unique<Program>(*m);
  Program& p = *program;
  p.settings.filter_on = flags & 1;
  ViewerState state;
  Viewing v(p, state);
  uint16_t h = 0;
  check(p.dos().open("F.TXT", 0, h) == 0, "the file opens");
  v.w.attach(h);
  v.w.view_home();
  view_after_move(v);
  for (size_t i = 0; i < keys; ++i) {
    uint16_t k = kKeys[key_bytes[i] % (sizeof kKeys / sizeof kKeys[0])];
    view_key(v, key_action(view_key_map(), k, ViewAction::redraw));  // as the command loop does
  }

  uint8_t* video = m->video();
  for (size_t i = 0; i < kVideoBytes; i += 2) video[i] = kMarkChar, video[i + 1] = kMarkAttr;
  v.w.shifted = 0;  // draw onto the marked screen, no clearing first
  view_draw(v);
  std::vector<Cell> want = rendering(file, v.w.top, state, p.settings);
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) {
      uint8_t ch = m->char_at(row, col), attr = m->attr_at(row, col);
      int w = row < 24 ? want[row * 80 + col].ch : -1;
      if (w < 0) {
        check(ch == kMarkChar && attr == kMarkAttr, "a cell the page does not show is left alone");
      } else {
        check(ch == w && attr == p.settings.normal_attr, "a cell shows the file as the rules say");
      }
    }
  }
  p.dos().close(h);
  return 0;
}
