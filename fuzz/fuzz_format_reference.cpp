// Fuzz target: the fast formatter against the plain reference formatter of the tests, on
// random text and random settings (sane ones, and wild ones a hand-edited record may
// hold: any margins, page lengths, mode bytes, box table and form-feed code). The job
// driver's chunks are cut at random; one copy of one file, no header, no page range.
// Any difference in the printed bytes is a finding. Some inputs go in as UTF-8: the text's
// bytes from 7Fh up written as their characters in UTF-8, which must print exactly as the
// code page 437 text does; or text of characters beyond code page 437, wide ones and
// bytes of no valid sequence, which the reference decodes itself, printed to a code page
// 437 printer or to one that takes UTF-8.
#include <cstdint>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../tests/support/reference_formatter.h"
#include "frame/program.h"
#include "fuzz_support.h"
#include "host/headless/headless_machine.h"
#include "print/formatter.h"
#include "print/output.h"

namespace {

using namespace qv;

constexpr size_t kHead = 16;

struct Drawn {
  SettingsRecord s;
  test::ReferenceInspection found;
  size_t chunk = 0;
  bool utf8 = false;
  bool chars = false;         // the text is made of the characters below
  bool utf8_printer = false;  // the printer takes UTF-8
};

// What a text byte from 80h up stands for in a text of characters: code page 437 ones,
// letters and punctuation beyond it, wide ones, the no-break space, a stray byte-order
// mark, letters with a combining mark that composes with them, and bytes of no valid
// sequence (lone, overlong, a surrogate, past U+10FFFF, cut short). A code page 437
// printer gets none beyond it but the wide ones, which it prints as one '?' a column.
const char* const kInCp437[] = {"\u00E9", "\u00C7", "\u2500", "\u2502", "\u250C", "\u2554", "\u2302",
                                "\u00B0", "\u03B1", "\u2248", "\u00BD", "\u2591", "\u00FC", "\u00DF",
                                "\u2264", "\u00A3"};
const char* const kBeyond[] = {"\u0101", "\u0142", "\u2014", "\u201E", "\u20AC", "\u0394",
                               "\u0416", "\u05D0", "\u2713", "\u00C0", "\uFFFD", "\u00A0", "z\u030C"};
const char* const kWide[] = {"\u4E2D", "\u3001", "\uFF21", "\U0001F600", "\uAC00", "\u3000",
                             "e\u0301", "a\u0308", "o\u0302", "n\u0303", "c\u0327"};
const char* const kNotValid[] = {"\x80", "\xC3", "\xFF", "\xC0\xAF", "\xED\xA0\x80",
                                 "\xF4\x90\x80\x80", "\xE2\x82", "\xF0\x9F\x98", "\xEF\xBB\xBF"};

template <size_t N>
const char* pick(const char* const (&from)[N], uint8_t b) {
  return from[b % N];
}

std::string characters(const std::string& text, bool utf8_printer) {
  std::string out;
  for (char ch : text) {
    uint8_t b = static_cast<uint8_t>(ch);
    if (b < 0x80) {
      out += ch;
      continue;
    }
    switch (b >> 5 & 3) {
      case 0:
        out += pick(kInCp437, b);
        break;
      case 1:
        out += utf8_printer ? pick(kBeyond, b) : pick(kInCp437, b);
        break;
      case 2:
        out += pick(kWide, b);
        break;
      case 3:
        out += pick(kNotValid, b);
        break;
    }
  }
  return out;
}

uint16_t word(const uint8_t* b) { return static_cast<uint16_t>(b[0] | b[1] << 8); }

Drawn draw(const uint8_t* h) {
  Drawn d;
  SettingsRecord& r = d.s;
  r = default_record();
  r.header_off = 1;
  r.single_sheet = 0;
  r.print_mode = h[0] & 3;
  r.filter_on = (h[0] >> 2) & 1;
  r.box_mode = (h[0] >> 3) & 1;
  r.line_numbers_on = (h[0] >> 4) & 1;
  r.lf_strip = (h[0] >> 5) & 1;
  r.trim_leading = (h[0] >> 6) & 1;
  r.delete_left_margin = (h[0] >> 7) & 1;
  r.compress_on = h[1] & 1;
  r.smart_mode = (h[1] >> 1) & 1;
  const bool wild = (h[1] >> 2) & 1;
  if (!wild) {
    // As the screens allow: the right margin 20 or more beyond the left one, or none.
    uint16_t left = h[2] % 40;
    uint16_t right = h[3] % 4 == 0 ? 0 : static_cast<uint16_t>(left + 20 + h[4] % 120);
    r.left_margin = left;
    r.right_margin = right;
    r.compress_left_margin = static_cast<uint16_t>(h[5] % 40);
    r.compress_right_margin =
        h[3] % 8 == 1 ? 0 : static_cast<uint16_t>(r.compress_left_margin + 20 + h[6] % 150);
    r.page_length = static_cast<uint16_t>(1 + h[7] % 80);
    r.skip_lines = static_cast<uint16_t>(h[8] % (r.page_length + 1));
    r.printable_lines = static_cast<uint16_t>(r.page_length - r.skip_lines);
    if (r.trim_leading && r.delete_left_margin) r.trim_leading = 0;  // they exclude each other
  } else {
    // Anything a record may hold, within a width the kept line spans twice over.
    r.left_margin = static_cast<uint16_t>(word(h + 2) % 1500);
    r.right_margin = static_cast<uint16_t>(word(h + 4) % 2000);
    r.compress_left_margin = static_cast<uint16_t>(word(h + 5) % 1500);
    r.compress_right_margin = static_cast<uint16_t>(word(h + 7) % 2000);
    r.compress_on = h[1] & 1 ? 1 : (h[1] & 0x40 ? 2 : 0);
    r.smart_mode = (h[1] >> 1) & 1 ? 1 : (h[1] & 0x80 ? 3 : 0);
    r.page_length = h[9];
    r.skip_lines = h[10];
    r.printable_lines = static_cast<uint16_t>(h[9] >= h[10] ? h[9] - h[10] : h[11]);
    r.print_mode = h[0] & 3;
  }
  d.found.margin_known = h[12] & 1;
  d.found.common_margin = h[12] & 2 ? 999 : static_cast<uint16_t>(1 + (h[12] >> 2) % 40);
  r.box_table[h[13] % 12] = h[14];
  if (h[15] & 1) {  // a form-feed code of its own: a few bytes, maybe none
    uint8_t* code = r.printer_codes[code_form_feed];
    int n = (h[15] >> 1) % 4;
    for (int i = 0; i < 9; ++i) code[i] = i < n ? static_cast<uint8_t>('A' + i) : 0xFF;
    code[9] = 0xFF;
  }
  d.chunk = 1 + h[11] % 200;
  d.utf8 = (h[13] & 0xC0) == 0xC0;
  d.chars = (h[15] & 0x18) == 0x18;
  d.utf8_printer = d.chars && (h[15] & 0x20);
  return d;
}

// The file formatted by the job driver's steps, in chunks, into a file; its bytes.
std::string fast(const Drawn& d, const std::string& text) {
  const std::string& dir = fuzz::scratch_dir("format-reference");
  HostDosConfig c;
  c.drives = {{2, dir}};
  c.start_directory = dir;
  HeadlessMachine m(c);
  auto program = std::make_unique<Program>(m);
  Program& p = *program;
  p.settings = d.s;
  PrintJob& j = p.job;
  j.margin_known = d.found.margin_known;
  j.common_margin = d.found.common_margin;
  j.utf8 = j.bom_check = d.utf8 || d.chars;
  std::string error;
  fuzz::check(p.code_page.select(d.utf8_printer ? "utf-8" : "437", error), "the printer's code page is known");
  uint16_t h = 0;
  fuzz::check(p.dos().create("OUT.PRN", 0, h) == 0, "the output file is made");
  j.output_handle = h;
  j.line_number = 1;
  j.line_count = 1;
  j.file_start = true;
  for (size_t at = 0; at == 0 || at < text.size(); at += d.chunk) {
    size_t n = at < text.size() ? std::min(d.chunk, text.size() - at) : 0;
    for (size_t i = 0; i < n; ++i) chunk_buffer(p)[i] = static_cast<uint8_t>(text[at + i]);
    format_chunk(p, chunk_buffer(p), static_cast<uint32_t>(n));
  }
  format_file_end(p);
  send_cr(p);
  out_flush(p);
  p.dos().close(h);
  std::ifstream in(dir + "/OUT.PRN", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bytes with the control and high ones escaped, for the report of a difference.
std::string visible(const std::string& s) {
  std::string v;
  for (unsigned char c : s) {
    char buf[8];
    if (c >= 0x20 && c < 0x7F && c != '\\')
      v += static_cast<char>(c);
    else
      std::snprintf(buf, sizeof buf, "\\x%02X", c), v += buf;
  }
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHead) return 0;
  Drawn d = draw(data);
  std::string text(reinterpret_cast<const char*>(data + kHead), size - kHead);
  // FFh, which a code page 437 file drops, is the no-break space in UTF-8: not the same
  // text, so it is left out of those inputs.
  if (d.utf8 && !d.chars)
    for (char& c : text)
      if (static_cast<uint8_t>(c) == 0xFF) c = '~';
  std::string want, got;
  if (d.chars) {
    std::string file = characters(text, d.utf8_printer);
    want = test::ReferenceFormatter(d.s, d.found, {true, d.utf8_printer}).format(file);
    got = fast(d, file);
  } else {
    want = test::ReferenceFormatter(d.s, d.found).format(text);
    got = fast(d, d.utf8 ? fuzz::cp437_as_utf8(text) : text);
  }
  if (got != want) {
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    std::fprintf(stderr, "the fast formatter differs from the reference at byte %zu of %zu/%zu\n",
                 at, got.size(), want.size());
    size_t from = at > 30 ? at - 30 : 0;
    std::fprintf(stderr, "fast:      %s\nreference: %s\n", visible(got.substr(from, 60)).c_str(),
                 visible(want.substr(from, 60)).c_str());
    fuzz::check(false, "the fast formatter prints what the reference prints");
  }
  return 0;
}
