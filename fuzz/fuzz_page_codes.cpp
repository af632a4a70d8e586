// Fuzz target: the engine's output bytes read into pages, and the sheet they are drawn on.
// The first bytes choose the job: page length, sheet width, text as code page 437 or UTF-8,
// a printer model whose codes may be the user's own table and may be spliced into the
// bytes (a 0xFF then a digit stands for one of the model's codes). Whatever the bytes:
// - fed in any chunk sizes, they give the same pages, cell for cell, and the same style;
// - every page the sink is given is counted, holds at most page_length line positions,
//   and every cell lies within the sheet's width at the pitch it was printed at;
// - for text of printable ASCII, spaces, line feeds and form feeds alone, the pages are
//   those of a plain model of continuous paper written here (a form feed ends a page; past
//   the last line the next sheet begins; a form feed just after that ejects nothing; the
//   line end that follows a form feed belongs to the page before; characters past the
//   sheet's edge are clipped).
// The sheet geometry is checked on paper of random size and margins: the lines fill the
// height, column 1 and the clip width stay on the sheet, and the scaled sheet lies within
// the printable area.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/devices/page_codes.h"
#include "host/devices/sheet_geometry.h"
#include "setup/printer_models.h"

namespace {

using namespace qv;
using fuzz::check;

constexpr uint8_t kSplice = 0xFF;
constexpr uint8_t kFormFeed = 0x0C, kLineFeed = 0x0A;

struct Job {
  uint16_t page_length = 66;
  uint32_t clip_width = 0;
  PageText text = PageText::cp437;
  OwnCodes own;
  std::vector<uint8_t> bytes;
  std::vector<size_t> chunks;  // sizes to feed the bytes in, the second time
};

std::vector<uint8_t> code_of(const ModelCode& c) { return {c.bytes, c.bytes + c.count}; }

Job make_job(const uint8_t* data, size_t size) {
  Job j;
  j.page_length = static_cast<uint16_t>(1 + data[0] % 90);
  // From 1 to 160 pica columns, or a width that is no whole number of them.
  uint8_t w = data[1];
  j.clip_width = w < 0xF0 ? (1 + w % 160) * kPicaWidth : w * 97u;
  uint8_t flags = data[2];
  j.text = flags & 1 ? PageText::utf8 : PageText::cp437;
  const PrinterModel& m = printer_models()[data[3] % kPrinterModels];
  if (flags & 2) j.own = {code_of(m.pica), code_of(m.compress), code_of(m.nlq)};
  const bool splice = flags & 4;
  const std::vector<uint8_t> codes[] = {code_of(m.initialize), code_of(m.pica),
                                        code_of(m.compress), code_of(m.nlq), {0x1B, '@'}};
  for (size_t i = 4; i < size; ++i) {
    if (splice && data[i] == kSplice && i + 1 < size) {
      const std::vector<uint8_t>& c = codes[data[++i] % 5];
      j.bytes.insert(j.bytes.end(), c.begin(), c.end());
    } else {
      j.bytes.push_back(data[i]);
    }
  }
  // Chunk sizes from the bytes themselves, so the fuzzer steers the cuts too.
  size_t seed = size * 31u + flags;
  for (size_t done = 0; done < j.bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    size_t n = 1 + (seed >> 16) % 7;
    if ((seed >> 8) % 5 == 0) n = 1 + (seed >> 20) % 200;
    j.chunks.push_back(n);
    done += n;
  }
  return j;
}

struct Run {
  std::vector<Page> pages;
  PrintStyle style;
  uint32_t counted = 0;
};

Run read(const Job& j, bool chunked) {
  Run r;
  PageInterpreter in(j.page_length, j.clip_width, j.text,
                     [&](const Page& p) { r.pages.push_back(p); }, j.own);
  if (!chunked) {
    in.feed(j.bytes.data(), j.bytes.size());
  } else {
    size_t at = 0;
    for (size_t n : j.chunks) {
      n = std::min(n, j.bytes.size() - at);
      in.feed(j.bytes.data() + at, n);
      at += n;
    }
  }
  r.style = in.style();
  in.finish();
  r.counted = in.pages_out();
  return r;
}

bool same_cells(const Page& a, const Page& b) {
  if (a.lines.size() != b.lines.size()) return false;
  for (size_t i = 0; i < a.lines.size(); ++i) {
    const auto& x = a.lines[i].cells;
    const auto& y = b.lines[i].cells;
    if (x.size() != y.size()) return false;
    for (size_t k = 0; k < x.size(); ++k)
      if (x[k].ch != y[k].ch || x[k].x != y[k].x || x[k].width != y[k].width ||
          x[k].heavy != y[k].heavy)
        return false;
  }
  return true;
}

void check_pages(const Job& j, const Run& r) {
  check(r.counted == r.pages.size(), "every page given out is counted");
  for (const Page& p : r.pages) {
    check(p.lines.size() <= j.page_length, "a page holds at most page_length lines");
    for (const PageLine& line : p.lines)
      for (const PageCell& c : line.cells) {
        check(c.width > 0, "a cell has a width");
        check(uint64_t{c.x} + c.width <= j.clip_width, "a cell lies within the sheet's width");
        check(c.ch != U' ', "blanks are not drawn");
      }
  }
}

// Continuous paper, from the rules alone, for printable ASCII, line feeds and form feeds.
std::vector<std::vector<std::string>> plain_pages(const Job& j) {
  std::vector<std::vector<std::string>> pages;
  std::vector<std::string> page;
  bool drawn = false, fresh_after_overflow = false, just_fed = false;
  size_t row = 0, col = 0;
  const size_t columns = j.clip_width / kPicaWidth;
  auto eject = [&](bool show) {
    if (show || drawn) {
      while (!page.empty() && page.back().empty()) page.pop_back();
      pages.push_back(page);
    }
    page.clear();
    drawn = false;
    row = col = 0;
  };
  for (uint8_t b : j.bytes) {
    if (b == kFormFeed) {
      if (!fresh_after_overflow) {
        eject(true);
        just_fed = true;
      }
    } else if (b == kLineFeed) {
      col = 0;
      fresh_after_overflow = false;
      if (just_fed) {
        just_fed = false;
        continue;
      }
      if (++row == j.page_length) {
        eject(true);
        fresh_after_overflow = true;
      }
    } else {
      just_fed = false;
      fresh_after_overflow = false;
      if (b != ' ' && col < columns) {
        if (page.size() <= row) page.resize(row + 1);
        std::string& line = page[row];
        if (line.size() <= col) line.resize(col + 1, ' ');
        line[col] = static_cast<char>(b);
        drawn = true;
      }
      ++col;
    }
  }
  eject(false);
  return pages;
}

bool plain_text(const Job& j) {
  // The user's codes could begin with a line or form feed; the models' never do.
  for (const auto* c : {&j.own.pica, &j.own.compress, &j.own.nlq})
    if (!c->empty() && (c->front() == kLineFeed || c->front() == kFormFeed)) return false;
  for (uint8_t b : j.bytes)
    if (!(b == kLineFeed || b == kFormFeed || (b >= 0x20 && b < 0x7F))) return false;
  return true;
}

void check_plain(const Job& j, const Run& r) {
  if (!plain_text(j)) return;
  std::vector<std::vector<std::string>> want = plain_pages(j);
  check(want.size() == r.pages.size(), "pages of plain text: as many as continuous paper gives");
  for (size_t i = 0; i < want.size(); ++i) {
    std::vector<std::string> got = page_text(r.pages[i]);
    while (!got.empty() && got.back().empty()) got.pop_back();
    check(got == want[i], "pages of plain text: each line where continuous paper puts it");
  }
}

void check_geometry(const uint8_t* data, size_t size) {
  if (size < 10) return;
  auto mm = [&](size_t at) { return 20.0 + (data[at] | data[at + 1] << 8) % 1200 / 2.0; };
  Paper p = paper_from_mm(mm(4), mm(6));
  auto margin = [&](size_t at) { return data[at] % 64 * 1.5; };
  p.left = margin(8);
  p.right = margin(9);
  p.top = size > 10 ? margin(10) : 0;
  p.bottom = size > 11 ? margin(11) : 0;
  uint16_t lines = static_cast<uint16_t>(data[0] | data[1] << 8);
  SheetGeometry g = sheet_geometry(p, lines);
  const double eps = 1e-6;
  check(g.line_pitch > 0, "lines have a pitch");
  check(std::fabs(g.line_pitch * std::max<uint16_t>(lines, 1) - p.height) < 1e-6 * p.height,
        "the page's lines fill the sheet's height");
  check(g.column_origin >= 0 && g.column_origin < p.width, "column 1 stands on the sheet");
  check(g.column_origin + units_to_points(g.clip_width) <= p.width + 0.01,
        "the clip width ends at the sheet's edge");
  check(g.scale > 0 && g.scale <= 1, "the sheet is drawn at most full size");
  if (p.width - p.left - p.right > 0 && p.height - p.top - p.bottom > 0) {
    check(g.origin_x >= p.left - eps && g.origin_y >= p.top - eps, "the sheet starts inside the margins");
    check(g.origin_x + g.scale * p.width <= p.width - p.right + eps &&
              g.origin_y + g.scale * p.height <= p.height - p.bottom + eps,
          "the sheet ends inside the margins");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  Job j = make_job(data, size);
  Run whole = read(j, false);
  Run cut = read(j, true);
  check_pages(j, whole);
  check(whole.pages.size() == cut.pages.size(), "any chunking gives as many pages");
  for (size_t i = 0; i < whole.pages.size(); ++i)
    check(same_cells(whole.pages[i], cut.pages[i]), "any chunking gives the same cells");
  check(whole.style.width == cut.style.width && whole.style.heavy == cut.style.heavy,
        "any chunking ends in the same style");
  check_plain(j, whole);
  check_geometry(data, size);
  return 0;
}
