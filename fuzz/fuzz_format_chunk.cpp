// Fuzz target: the line formatter with settings taken from the input's first bytes.
// Checks that nothing overflows, that the chunk size never changes the output, and that
// a page range prints exactly the pages of the full print (print modes 1 to 3, where
// every page ends with a form feed).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "frame/program.h"
#include "fuzz_support.h"
#include "host/headless/headless_machine.h"
#include "print/formatter.h"
#include "print/output.h"
#include "print/page_layout.h"

namespace {

using namespace qv;

const std::string& work_dir() { return fuzz::scratch_dir("format"); }

// The twelve bytes steer both the settings and the range test: while bit 0 of b[9] is clear, b[9]
// and b[10] set no range in apply and choose the pages for check_range instead.
struct Settings {
  uint8_t b[12];
};

void apply(Program& p, const Settings& s) {
  SettingsRecord& r = p.settings;
  r.print_mode = s.b[0] & 3;
  r.filter_on = (s.b[0] >> 2) & 1;
  r.box_mode = (s.b[0] >> 3) & 1;
  r.line_numbers_on = (s.b[0] >> 4) & 1;
  r.smart_mode = (s.b[0] >> 5) & 1;
  r.lf_strip = (s.b[0] >> 6) & 1;
  // The bit is inverted: bit 7 set means a header is printed, and check_range reads the same bit
  // to know whether to cut one off.
  r.header_off = (s.b[0] >> 7) ? 0 : 1;
  r.trim_leading = s.b[1] & 1;
  r.delete_left_margin = (s.b[1] >> 1) & 1;
  r.compress_on = (s.b[1] >> 2) & 1;
  r.single_sheet = 0;
  // Margins: mostly sensible, sometimes anything a hand-edited record may hold.
  bool wild = (s.b[1] >> 3) & 1;
  uint16_t left = wild ? static_cast<uint16_t>(s.b[2] | s.b[3] << 8) % 5000 : s.b[2] % 40;
  // In the sensible case the right margin is 0 or at least 20 past the left one: left 10 with
  // bytes 5 and 130 gives 10 + 20 + 10 = 40.
  uint16_t right = wild ? static_cast<uint16_t>(s.b[4] | s.b[5] << 8)
                        : (s.b[4] % 4 == 0 ? 0 : left + 20 + s.b[5] % 120);
  r.left_margin = left;
  r.right_margin = right;
  r.compress_left_margin = static_cast<uint16_t>(left / 2);
  // A right margin of 0 stays 0 instead of becoming 30. A wild one may wrap in 16 bits: 65530
  // gives 24.
  r.compress_right_margin = right ? static_cast<uint16_t>(right + 30) : 0;
  r.page_length = static_cast<uint16_t>(1 + s.b[6] % 80);
  // The modulus is one more than the page length, so a whole page may be skipped but the
  // subtraction below never goes under zero. Bytes 65 and 70 give 66 lines, 3 skipped and 63
  // printable.
  r.skip_lines = static_cast<uint16_t>(s.b[7] % (r.page_length + 1));
  r.printable_lines = static_cast<uint16_t>(r.page_length - r.skip_lines);
  PrintJob& j = p.job;
  j.margin_known = (s.b[8] & 1) != 0;
  j.common_margin = static_cast<uint16_t>(1 + s.b[8] % 12);
  if (s.b[9] & 1) {
    j.page_range_print = true;
    j.print_now = 1;
    j.start_page = static_cast<uint16_t>(1 + (s.b[9] >> 1) % 4);
    j.last_page = static_cast<uint16_t>(j.start_page + s.b[10] % 4);
  }
  r.box_table[0] = s.b[11];
}

struct Range {
  uint16_t first = 0, last = 0;  // 0: as the settings bytes say
};

// One copy of the text, as the job driver prints it, into OUT.PRN; its bytes.
std::string print(const Settings& s, const uint8_t* text, size_t size, size_t chunk,
                  Range range = {}) {
  HostDosConfig c;
  c.drives = {{2, work_dir()}};
  c.start_directory = work_dir();
  HeadlessMachine m(c);
  auto program = std::make_unique<Program>(m);
  Program& p = *program;
  apply(p, s);
  // This comes after apply, so a range passed in replaces the one from the settings bytes.
  if (range.first) {
    p.job.page_range_print = true;
    p.job.print_now = 1;
    p.job.start_page = range.first;
    p.job.last_page = range.last;
  }
  uint16_t h = 0;
  if (p.dos().create("OUT.PRN", 0, h) != 0) std::abort();
  PrintJob& j = p.job;
  j.output_handle = h;
  j.skipping = j.start_page > 1;
  j.line_number = 1;
  j.line_count = 1;
  if (!p.settings.header_off) {
    // The date and time are constants, so that two runs over the same text can be compared byte
    // for byte, header included.
    print_header_at(p, DateTime{2026, 1, 1, 4, 12, 30, 0, 0}, 0, 0x21);
    j.line_count = 6;
  }
  j.file_start = true;
  out_flush(p);
  for (size_t at = 0; at < size; at += chunk) {
    // The last chunk is cut to what is left: 100 bytes in chunks of 40 go in as 40, 40 and 20.
    size_t n = size - at < chunk ? size - at : chunk;
    for (size_t i = 0; i < n; ++i) chunk_buffer(p)[i] = text[at + i];
    format_chunk(p, chunk_buffer(p), static_cast<uint32_t>(n));
    if (j.line_len > kLineKeep || j.out_count > kOutputCapacity) std::abort();
    // Leaving early still runs the closing steps below, so a finished range also gets its carriage
    // return.
    if (j.range_done || j.abort_code || j.write_failed) break;
  }
  format_file_end(p);
  send_cr(p);
  out_flush(p);
  if (final_form_feed_due(p)) {
    send_form_feed(p);
    out_flush(p);
  }
  // The handle is closed before the file is read back, and the bytes are returned because the next
  // run writes the same OUT.PRN.
  p.dos().close(h);
  std::ifstream in(work_dir() + "/OUT.PRN", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The form feeds are dropped, and what follows the last one is kept as a piece of its own: A, form
// feed, B, form feed gives A, B and an empty piece.
std::vector<std::string> split_pages(const std::string& out) {
  std::vector<std::string> pages(1);
  for (char c : out) {
    if (c == '\x0C')
      pages.emplace_back();
    else
      pages.back() += c;
  }
  return pages;
}

// Pages first to last of the full print, printed as a range, must be those pages.
void check_range(const Settings& s, const uint8_t* text, size_t n, const std::string& whole) {
  bool modes_with_form_feeds = (s.b[0] & 3) != 0;
  bool range_in_settings = (s.b[9] & 1) != 0;
  // A form feed code in the box table could put form feeds inside a page, and a range in the
  // settings makes the full print itself partial; in both cases the pieces would not match page
  // numbers.
  if (!modes_with_form_feeds || range_in_settings || s.b[11] == 0x0C) return;
  bool header = (s.b[0] >> 7) != 0;
  size_t head = header ? static_cast<size_t>(kHeaderBytes) : 0;
  if (whole.size() < head) std::abort();
  std::vector<std::string> pages = split_pages(whole.substr(head));
  Range r;
  r.first = static_cast<uint16_t>(1 + s.b[10] % 4);
  r.last = static_cast<uint16_t>(r.first + (s.b[9] >> 1) % 3);
  // At least one more page ended by a form feed must follow the range: for pages 2 to 3 there must
  // be five pieces or more.
  if (pages.size() <= static_cast<size_t>(r.last) + 1) return;  // the file ends in the range
  std::string expected = whole.substr(0, head);
  // Pages count from 1 and pieces from 0, so pages 2 to 3 are pieces 1 and 2, each given back the
  // form feed that split_pages removed.
  for (int k = r.first - 1; k < r.last; ++k) expected += pages[k] + "\x0C";
  // This is the carriage return print sends after the end of the text.
  expected += "\r";
  if (print(s, text, n, kChunkSize, r) != expected) {
    std::fprintf(stderr, "range %u-%u is not the full print's pages\n", r.first, r.last);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Settings s{};
  if (size < sizeof s.b + 1) return 0;
  for (size_t i = 0; i < sizeof s.b; ++i) s.b[i] = data[i];
  // The size is 1 to 97, never 0, which would keep the loop in print from advancing.
  size_t chunk = 1 + data[sizeof s.b] % 97;
  const uint8_t* text = data + sizeof s.b + 1;
  size_t n = size - sizeof s.b - 1;
  std::string whole = print(s, text, n, kChunkSize);
  std::string pieces = print(s, text, n, chunk);
  if (whole != pieces) {
    std::fprintf(stderr, "chunk size %zu changed the output (%zu vs %zu bytes)\n", chunk,
                 whole.size(), pieces.size());
    std::abort();
  }
  check_range(s, text, n, whole);
  return 0;
}
