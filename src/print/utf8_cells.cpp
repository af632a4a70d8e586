// The kept line's characters out through the printer's code page.
#include "print/utf8_cells.h"

#include <string>

#include "print/output.h"
#include "print/print_core.h"

namespace qv {

namespace {

// The code page in force: UTF-8 for a destination that renders text itself.
struct Utf8Page {
  CodePage page;
  Utf8Page() {
    std::string unused;
    page.select("utf-8", unused);
  }
};

Utf8Page utf8_page;  // made as the program starts: no guard at each line

CodePage& page(PrintCore& p) { return p.job.text_takes_utf8 ? utf8_page.page : p.code_page; }

// A character in the kept line has at least its one column: a mark with no base took one.
int cell_columns(char32_t c) { return char_columns(c) == 2 ? 2 : 1; }

int cluster_bytes(PrintCore& p, const MarkCluster& m, uint8_t cell_byte, uint8_t* out) {
  CodePage& cp = page(p);
  int k = m.base == 0 ? cp.from_cp437(cell_byte, out) : cp.encode(m.base, cell_columns(m.base), out);
  for (int i = 0; i < m.count; ++i) k += cp.encode(m.marks[i], 0, out + k);
  return k;
}

}  // namespace

bool cells_need_mapping(const PrintCore& p) {
  return p.job.utf8 || p.job.text_takes_utf8 || !p.code_page.is_cp437();
}

void emit_cells(PrintCore& p, uint32_t from, uint32_t n) {
  PrintJob& j = p.job;
  CodePage& cp = page(p);
  const uint8_t* text = j.line_text + from;
  const char32_t* chars = j.line_chars ? j.line_cp + from : nullptr;
  if (!chars && cp.is_cp437()) return out_bytes(p, text, n);
  // Gathered here and appended a few hundred bytes at a time.
  constexpr uint32_t kRoom = 256;
  uint8_t buf[kRoom + CodePage::kMaxBytes * 4];
  uint32_t k = 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (k >= kRoom) {
      out_bytes(p, buf, k);
      k = 0;
    }
    char32_t c = chars ? chars[i] : 0;
    if (c == 0 && text[i] >= 0x20 && text[i] < 0x7F) {
      buf[k++] = text[i];  // printable ASCII is itself in every code page
    } else if (c == 0) {
      k += static_cast<uint32_t>(cp.from_cp437(text[i], buf + k));
    } else if (c == cell::wide_tail) {
      continue;  // the wide character's first column gave both
    } else if (c & cell::cluster) {
      k += static_cast<uint32_t>(cluster_bytes(p, j.clusters[c & 0xFF], text[i], buf + k));
    } else {
      // Below U+0800 nothing is wide, and a mark on its own took a column.
      k += static_cast<uint32_t>(cp.encode(c, c < 0x800 ? 1 : cell_columns(c), buf + k));
    }
  }
  out_bytes(p, buf, k);
}

void out_text_byte(PrintCore& p, uint8_t b) {
  CodePage& cp = page(p);
  if (cp.is_cp437()) return out_byte(p, b);
  uint8_t buf[CodePage::kMaxBytes];
  out_bytes(p, buf, static_cast<uint32_t>(cp.from_cp437(b, buf)));
}

}  // namespace qv
