// Test helpers for the print engine.
#include "print/engine_fixture.h"

#include <cstdio>

#include "host/code_page.h"

namespace qv::test {

namespace {

// Drives the print engine without the job driver and returns the bytes it wrote. A test changes
// settings or calls page_range first; print then resets the page state, feeds the text in chunks,
// ends the file and takes the new part of OUT.PRN. The free functions at the end turn such output
// into pages, readable text or UTF-8 for comparing.
MachineShape engine_shape() {
  MachineShape s;
  s.mouse_reset = false;
  return s;
}

// The bytes past a chunk's end hold text (as a file's shorter last chunk leaves the one
// before it there): the formatter must never read them.
void fill_past_chunk(uint8_t* chunk, size_t n) {
  // A full chunk is followed by 64 filler bytes too, so the buffer must have room for both.
  static_assert(kChunkSize + 64 <= kWorkBufferSize, "room past the chunk");
  for (size_t i = 0; i < 64; ++i) chunk[n + i] = i % 2 ? 0xD0 : 0xB6;
}

}  // namespace

Engine::Engine() : OnHeadless(engine_shape()) {
  uint16_t h = 0;
  p.dos().create("OUT.PRN", 0, h);
  p.job.output_handle = h;
}

Engine::~Engine() { p.dos().close(p.job.output_handle); }

void Engine::page_range(uint16_t first, uint16_t last) {
  p.job.start_page = first;
  p.job.last_page = last;
  p.job.page_range_print = true;
  p.job.print_now = 1;
}

// A chunk must be at least 1, or the loop would not advance, and at most kChunkSize, or the filler
// could pass the buffer's end. Empty text formats no chunk but still gets the file's ending.
std::string Engine::print(const std::string& text, size_t chunk) {
  PrintJob& j = p.job;
  j.abort_code = abort_code::go_on;
  j.page_number = 1;
  j.range_done = false;
  // Derived from the range, so page_range has to be called before print: a first page of 3 starts
  // out skipping, 1 does not.
  j.skipping = j.start_page > 1;
  j.line_number = 1;
  j.line_count = 1;
  j.first_sheet = true;
  j.sheet_number = 1;
  if (!p.settings.header_off) {
    print_header(p);
    j.line_count = 6;
  }
  j.file_start = true;
  out_flush(p);
  j.wrapped = false;
  for (size_t at = 0; at < text.size(); at += chunk) {
    size_t n = text.size() - at < chunk ? text.size() - at : chunk;
    for (size_t i = 0; i < n; ++i) chunk_buffer(p)[i] = static_cast<uint8_t>(text[at + i]);
    fill_past_chunk(chunk_buffer(p), n);
    format_chunk(p, chunk_buffer(p), static_cast<uint32_t>(n));
    if (j.write_failed || j.range_done || j.abort_code) break;
  }
  format_file_end(p);
  if (!j.redirect_active) {
    send_cr(p);
    out_flush(p);
  }
  if (final_form_feed_due(p)) {
    send_form_feed(p);
    out_flush(p);
  }
  return take_output();
}

std::string Engine::take_output() {
  p.dos().flush_output();  // the handle stays open: send what it has gathered
  std::string all = disk.read("OUT.PRN");
  // The file keeps growing across prints: with 100 bytes taken and 150 now in it, the last 50 are
  // returned. The limit keeps substr from throwing if the file is shorter than what was taken.
  size_t from = taken_ < all.size() ? taken_ : all.size();
  taken_ = all.size();
  return all.substr(from);
}

std::vector<std::string> split_pages(const std::string& out) {
  // Starting with one piece means empty output gives one empty page, and a closing form feed
  // leaves an empty last piece.
  std::vector<std::string> pages(1);
  for (char c : out) {
    if (c == '\x0C')
      pages.emplace_back();
    else
      pages.back() += c;
  }
  return pages;
}

std::string visible(const std::string& s) {
  std::string v;
  char buf[8];
  // Unsigned, so that byte 82h compares as above 7Fh and prints as \x82 without sign extension.
  for (unsigned char c : s) {
    if (c == '\r')
      v += "\\r";
    else if (c == '\n')
      v += "\\n\n";
    else if (c < 0x20 || c >= 0x7F) {
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      v += buf;
    } else
      v += static_cast<char>(c);
  }
  return v;
}

std::string cp437_as_utf8(const std::string& s) {
  CodePage utf8;
  std::string error;
  utf8.select("utf-8", error);
  std::string out;
  for (char c : s) {
    uint8_t b[CodePage::kMaxBytes];
    int n = utf8.from_cp437(static_cast<uint8_t>(c), b);
    out.append(reinterpret_cast<char*>(b), static_cast<size_t>(n));
  }
  return out;
}

void read_as_utf8(PrintCore& p) {
  p.job.utf8 = true;
  p.job.bom_check = true;
}

}  // namespace qv::test
