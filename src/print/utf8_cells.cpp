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
  return p.job.text_takes_utf8 || !p.code_page.is_cp437();
}

namespace {

// The bytes of one cell of the kept line.
uint32_t cell_bytes(PrintCore& p, CodePage& cp, uint8_t byte, char32_t c, uint8_t* out) {
  int k;
  if (c < 0x800)  // below U+0800 nothing is wide, and a mark on its own took a column
    k = c ? cp.encode(c, 1, out) : cp.from_cp437(byte, out);
  else if (c == cell::wide_tail)
    k = 0;  // the wide character's first column gave both
  else if (c & cell::cluster)
    k = cluster_bytes(p, p.job.clusters[c & 0xFF], byte, out);
  else
    k = cp.encode(c, cell_columns(c), out);
  return static_cast<uint32_t>(k);
}

// In a one-byte code page, the cells from the front that give a byte each (most do):
// their bytes, and how many.
uint32_t one_byte_cells(const CodePage& cp, const uint8_t* text, const char32_t* chars, uint32_t n,
                        uint8_t* out) {
  uint32_t i = 0;
  for (; i < n; ++i) {
    char32_t c = chars[i];
    uint8_t b = c == 0 ? cp.byte_from_cp437(text[i]) : cp.single_byte(c);
    if (b == 0) break;  // asked for the first time, or a NUL byte: the general step
    out[i] = b;
  }
  return i;
}

// The same in UTF-8: the cells from the front whose bytes are known, and in m how many
// bytes they gave.
uint32_t known_cells(const CodePage& cp, const uint8_t* text, const char32_t* chars, uint32_t n,
                     uint8_t* out, uint32_t& m) {
  uint32_t i = 0, k = 0;
  for (; i < n; ++i) {
    char32_t c = chars[i];
    int b = c == 0 ? cp.from_cp437(text[i], out + k) : cp.known(c, out + k);
    if (b == 0) break;
    k += static_cast<uint32_t>(b);
  }
  m = k;
  return i;
}

}  // namespace

void emit_cells(PrintCore& p, uint32_t from, uint32_t n) {
  PrintJob& j = p.job;
  CodePage& cp = page(p);
  const uint8_t* text = j.line_text + from;
  const char32_t* chars = j.line_chars ? j.line_cp + from : nullptr;
  if (!chars && cp.is_cp437()) return out_bytes(p, text, n);
  // Gathered a block of cells at a time; a cell gives at most a character and three
  // marks.
  constexpr uint32_t kBlock = 64, kCellMost = 4 * CodePage::kMaxBytes;
  uint8_t buf[kBlock * kCellMost];
  bool one_byte = cp.one_byte();
  uint32_t m = 0;
  for (uint32_t i = 0; i < n;) {
    uint32_t end = n - i < kBlock ? n : i + kBlock;
    uint32_t k = 0;
    if (!chars) {
      for (; i < end; ++i) k += static_cast<uint32_t>(cp.from_cp437(text[i], buf + k));
    }
    while (i < end) {
      if (one_byte) {
        uint32_t d = one_byte_cells(cp, text + i, chars + i, end - i, buf + k);
        i += d;
        k += d;
      } else {
        i += known_cells(cp, text + i, chars + i, end - i, buf + k, m);
        k += m;
      }
      if (i == end) break;
      k += cell_bytes(p, cp, text[i], chars[i], buf + k);
      ++i;
    }
    out_bytes(p, buf, k);
  }
}

void out_text_byte(PrintCore& p, uint8_t b) {
  CodePage& cp = page(p);
  if (cp.is_cp437()) return out_byte(p, b);
  uint8_t buf[CodePage::kMaxBytes];
  int n = cp.from_cp437(b, buf);
  for (int i = 0; i < n; ++i) out_byte(p, buf[i]);
}

}  // namespace qv
