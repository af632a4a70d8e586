// The progress window of a file copy: the file name, the page number and a bar that
// grows with the bytes formatted.
#include <algorithm>

#include "console/screen.h"
#include "console/window.h"
#include "print/page_layout.h"
#include "print/print_core.h"
#include "print/print_job_driver.h"

namespace qv {

namespace {

constexpr int kBarCells = 74;
constexpr uint8_t kProgressAttr = 0x07;
constexpr int kNameCols = 17;  // columns 3 to 19, before the page field

void draw_bar(PrintCore& p) {
  PrintJob& j = p.job;
  if (!j.bar_drawn) {
    j.bar_drawn = true;
    put_cell(p, 3, 2, 0xB0, kProgressAttr);
    for (int i = 0; i < kBarCells; ++i) put_char_synced(p, 0xB2, kProgressAttr);
    put_char_synced(p, 0xB0, kProgressAttr);
  }
  uint8_t attr = j.skipping ? p.settings.normal_attr : p.settings.pointer_attr;
  p.con.cur_row = 3;
  p.con.cur_col = 3;
  locate(p);
  for (int i = 0; i < j.bar_cells; ++i) put_char_synced(p, 0xC4, attr);
  put_char_synced(p, 0xDB, attr);
}

}  // namespace

void open_progress_window(PrintCore& p) {
  PrintJob& j = p.job;
  ConsoleState& c = p.con;
  c.cur_attr = kProgressAttr;
  set_window(p, 1, 1, 3, 78);
  open_window(p);
  put_string_at(
      p, 2, 45,
      j.redirect_active ? " Writing.. Press [Esc] to abort" : " Printing. Press [Esc] to abort");
  // A typed path can be long; it keeps to its field rather than run over the others.
  c.cur_row = 2;
  c.cur_col = 3;
  locate(p);
  for (int i = 0; i < kNameCols && j.job_file_name[i]; ++i) put_char(p, j.job_file_name[i]);
  put_string_at(p, 2, 20, " PAGE # : ");
  c.cur_row = 2;
  c.cur_col = 30;
  locate(p);
  show_number(p, j.page_number, 5);
}

void close_progress_window(PrintCore& p) { close_window(p); }

void advance_progress(PrintCore& p, uint32_t chunk_length) {
  PrintJob& j = p.job;
  uint16_t cells_before = j.bar_cells;
  // The driver keeps the wide counters: files past 4.8 MB overflow 16-bit cells.
  p.job_progress.cell_accu += chunk_length;
  while (p.job_progress.cell_accu >= p.job_progress.bytes_per_cell) {
    j.bar_cells = static_cast<uint16_t>(std::min(j.bar_cells + 1, kBarCells));
    p.job_progress.cell_accu -= p.job_progress.bytes_per_cell;
  }
  j.cell_accu = static_cast<uint16_t>(p.job_progress.cell_accu);
  // Most chunks leave the bar as it is; only a change needs drawing.
  bool colour = j.skipping;
  if (!j.count_only &&
      (!j.bar_drawn || j.bar_cells != cells_before || colour != p.job_progress.drawn_skipping)) {
    p.job_progress.drawn_skipping = colour;
    draw_bar(p);
  }
}

}  // namespace qv
