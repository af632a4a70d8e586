// Fuzz target: the file inspection on any bytes, checked against a plain count over the
// lines (form feeds and tabs anywhere but in the last byte; the longest line and the
// common left margin from the second line feed on), and its report against the results.
// The same text written as UTF-8 and inspected as such gives the same results.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/program.h"
#include "fuzz_support.h"
#include "host/headless/headless_machine.h"
#include "print/inspection.h"

namespace {

using namespace qv;
using fuzz::check;

struct Expected {
  bool form_feed = false, tab = false, margin_known = true;
  uint16_t margin = 999, longest = 0;
};

// The same rules, written line by line from the positions of the line feeds.
Expected expected(const uint8_t* d, uint32_t n) {
  Expected e;
  if (n == 0) return e;
  const uint32_t last = n - 1;  // the last byte is not examined
  e.form_feed = std::find(d, d + last, 0x0C) != d + last;
  e.tab = std::find(d, d + last, 0x09) != d + last;
  uint32_t feeds = 0;
  for (uint32_t lf = 0; lf < last; ++lf) {
    if (d[lf] != 0x0A || ++feeds < 2) continue;
    // The line before: its bytes from 20h up after the last control byte that is not a
    // carriage return.
    uint32_t from = lf;
    while (from > 0 && (d[from - 1] >= 0x20 || d[from - 1] == 0x0D)) --from;
    uint32_t printable = 0;
    for (uint32_t k = from; k < lf; ++k) printable += d[k] >= 0x20;
    e.longest = std::max<uint16_t>(e.longest, static_cast<uint16_t>(std::min<uint32_t>(printable, 999)));
    // The line after: blanks and control bytes up to its first byte above 20h.
    uint32_t start = lf + 1;
    if (d[start] > 0x20) {
      e.margin_known = false;
      continue;
    }
    if (d[start] == 0x0D || d[start] == 0x0A) continue;  // an empty line
    uint32_t m = start + 1;
    while (m < n && d[m] <= 0x20 && d[m] != 0x0D && d[m] != 0x0A) ++m;
    if (m < n && d[m] > 0x20) {
      uint32_t candidate = std::min<uint32_t>(m - start, 0xFFFF);
      e.margin = std::min<uint16_t>(e.margin, static_cast<uint16_t>(candidate));
    }
  }
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static HeadlessMachine m;
  auto program = std::make_unique<Program>(m);
  Program& p = *program;
  if (size > kInspectSize) size = kInspectSize;
  const uint32_t n = static_cast<uint32_t>(size);
  inspect_data(p, data, n);
  const PrintJob& j = p.job;
  Expected e = expected(data, n);
  check(j.has_form_feed == e.form_feed, "form feeds as counted");
  check(j.has_tab == e.tab, "tabs as counted");
  check(j.longest_line == e.longest, "the longest line as counted");
  check(j.margin_known == e.margin_known, "whether every line is indented, as counted");
  check(j.common_margin == e.margin, "the common margin as counted");
  // As UTF-8, the longest line counts columns: one for each character the text had.
  {
    std::string u = fuzz::cp437_as_utf8(std::string(reinterpret_cast<const char*>(data), size));
    auto other = std::make_unique<Program>(m);
    inspect_data(*other, reinterpret_cast<const uint8_t*>(u.data()), static_cast<uint32_t>(u.size()), true);
    const PrintJob& k = other->job;
    check(k.has_form_feed == e.form_feed && k.has_tab == e.tab && k.longest_line == e.longest &&
              k.margin_known == e.margin_known && k.common_margin == e.margin,
          "the text as UTF-8 inspects as the code page 437 text does");
  }
  // A name from the input's first bytes for the report's title.
  for (size_t i = 0; i < 65 && i < size && data[i]; ++i) p.job.job_file_name[i] = data[i];
  // The report waits for a key the script does not hold: it stops with the report up.
  try {
    show_inspection_report(p, true);
  } catch (const ScriptEnd&) {
  }
  auto answer = [&](int row) { return m.text(row, 43, 3); };
  check(answer(8) == (e.form_feed ? "Yes" : " No"), "the report shows the form feeds");
  check(answer(10) == (e.tab ? "Yes" : " No"), "the report shows the tabs");
  if (!margin_to_show(j)) check(answer(9) == " No", "the report shows no margin");
  return 0;
}
