// Fuzz target: the line formatter on random bytes read as UTF-8, printed to code page
// 437, to UTF-8 or to code page 850 as the input's first bytes say. Checks that nothing
// overflows, that the chunk size never changes the output, that no output line passes
// the right margin in columns, and that UTF-8 output is valid UTF-8.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "frame/program.h"
#include "host/headless/headless_machine.h"
#include "host/utf8_text.h"
#include "print/formatter.h"
#include "print/output.h"
#include "print/page_layout.h"

namespace {

using namespace qv;

const std::string& work_dir() {
  static std::string dir = [] {
    std::string d = "/tmp/qv-fuzz-utf8-" + std::to_string(getpid());
    mkdir(d.c_str(), 0700);
    return d;
  }();
  return dir;
}

constexpr size_t kSettingsBytes = 4;
const char* const kCodePages[] = {"437", "utf-8", "cp850"};

void apply(Program& p, const uint8_t* b) {
  SettingsRecord& r = p.settings;
  r.print_mode = b[0] & 3;
  r.filter_on = (b[0] >> 2) & 1;
  r.line_numbers_on = (b[0] >> 3) & 1;
  r.smart_mode = (b[0] >> 4) & 1;
  r.lf_strip = (b[0] >> 5) & 1;
  r.trim_leading = (b[0] >> 6) & 1;
  r.box_mode = (b[0] >> 7) & 1;
  r.header_off = 1;
  r.single_sheet = 0;
  r.compress_on = 0;
  r.delete_left_margin = 0;
  r.left_margin = static_cast<uint16_t>(b[1] % 30);
  r.right_margin = b[2] % 8 == 0 ? 0 : static_cast<uint16_t>(r.left_margin + 20 + b[2] % 100);
  r.page_length = static_cast<uint16_t>(10 + b[3] % 60);
  r.skip_lines = 0;
  r.printable_lines = r.page_length;
  std::string error;
  if (!p.code_page.select(kCodePages[(b[3] >> 6) % 3], error)) std::abort();
  p.job.utf8 = true;
  p.job.bom_check = true;
}

std::string print(const uint8_t* settings, const uint8_t* text, size_t size, size_t chunk) {
  HostDosConfig c;
  c.drives = {{2, work_dir()}};
  c.start_directory = work_dir();
  HeadlessMachine m(c);
  auto program = std::make_unique<Program>(m);
  Program& p = *program;
  apply(p, settings);
  uint16_t h = 0;
  if (p.dos().create("OUT.PRN", 0, h) != 0) std::abort();
  PrintJob& j = p.job;
  j.output_handle = h;
  j.line_number = 1;
  j.line_count = 1;
  j.file_start = true;
  for (size_t at = 0; at < size; at += chunk) {
    size_t n = size - at < chunk ? size - at : chunk;
    for (size_t i = 0; i < n; ++i) chunk_buffer(p)[i] = text[at + i];
    // Past the chunk's end: text, as a file's shorter last chunk leaves the one before
    // it there; the formatter must never read it.
    for (size_t i = 0; i < 64; ++i) chunk_buffer(p)[n + i] = i % 2 ? 0xD0 : 0xB6;
    format_chunk(p, chunk_buffer(p), static_cast<uint32_t>(n));
    if (j.line_len > kLineKeep || j.out_count > kOutputCapacity) std::abort();
    if (j.abort_code || j.write_failed) break;
  }
  format_file_end(p);
  out_flush(p);
  p.dos().close(h);
  std::ifstream in(work_dir() + "/OUT.PRN", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Columns of one output line: a byte each in a code page, display widths in UTF-8.
uint32_t columns(const std::string& line, bool utf8) {
  if (!utf8) return static_cast<uint32_t>(line.size());
  return text_columns(reinterpret_cast<const uint8_t*>(line.data()), static_cast<uint32_t>(line.size()));
}

void check_lines(const uint8_t* settings, const std::string& out) {
  bool utf8 = (settings[3] >> 6) % 3 == 1;
  if (utf8) {
    Utf8Decoder d;
    char32_t u[4];
    for (char ch : out) d.feed(static_cast<uint8_t>(ch), u);
    d.finish(u);
    if (d.bad) {
      std::fprintf(stderr, "UTF-8 output holds %u invalid bytes\n", d.bad);
      std::abort();
    }
  }
  uint16_t right = settings[2] % 8 == 0 ? 0 : static_cast<uint16_t>(settings[1] % 30 + 20 + settings[2] % 100);
  if (right == 0) return;
  std::string line;
  for (size_t i = 0; i <= out.size(); ++i) {
    char ch = i < out.size() ? out[i] : '\n';
    if (ch == '\n' || ch == '\r' || ch == '\x0C') {
      if (columns(line, utf8) > right) {
        std::fprintf(stderr, "a line of %u columns passes the right margin %u\n", columns(line, utf8), right);
        std::abort();
      }
      line.clear();
    } else {
      line += ch;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kSettingsBytes + 1) return 0;
  const uint8_t* settings = data;
  size_t chunk = 1 + data[kSettingsBytes] % 13;
  const uint8_t* text = data + kSettingsBytes + 1;
  size_t n = size - kSettingsBytes - 1;
  std::string whole = print(settings, text, n, kChunkSize);
  std::string pieces = print(settings, text, n, chunk);
  if (whole != pieces) {
    std::fprintf(stderr, "chunk size %zu changed the output (%zu vs %zu bytes)\n", chunk, whole.size(),
                 pieces.size());
    std::abort();
  }
  check_lines(settings, whole);
  return 0;
}
