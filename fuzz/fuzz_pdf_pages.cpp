// Fuzz target: the engine's bytes drawn as a whole PDF, kept in memory. The first bytes
// choose the page length, the text's encoding, the paper and its margins, whether the
// output fails after some bytes, and how often the rest, the job, is repeated. Whatever the job:
// - no page from the interpreter means no bytes at all; else one PDF page per page the
//   interpreter cuts (the page tree's count and the page objects both);
// - the program's own file is whole (where cairo draws, only the count): it starts as a PDF, every object the cross-reference table names
//   begins where it says, startxref points at that table, and the file ends there;
// - an output that fails stops the job: write or finish says so with a reason, and
//   nothing more is sent after the failure.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "host/devices/page_codes.h"
#include "host/devices/pdf_pages.h"
#include "host/devices/sheet_geometry.h"

namespace {

using namespace qv;
using fuzz::check;

size_t count_of(std::string_view pdf, std::string_view what) {
  size_t n = 0;
  for (size_t at = pdf.find(what); at != std::string_view::npos; at = pdf.find(what, at + 1)) ++n;
  return n;
}

// The cross-reference table's entries each point at their object's start.
void check_whole(const std::string& pdf, uint32_t pages) {
  check(pdf.compare(0, 5, "%PDF-") == 0, "the file starts as a PDF");
  const std::string tail = "\n%%EOF\n";
  check(pdf.size() > tail.size() && pdf.compare(pdf.size() - tail.size(), tail.size(), tail) == 0,
        "the file ends with its end marker");
  size_t sx = pdf.rfind("startxref\n");
  check(sx != std::string::npos, "the file says where its table is");
  size_t xref = std::strtoull(pdf.c_str() + sx + 10, nullptr, 10);
  check(xref < pdf.size() && pdf.compare(xref, 5, "xref\n") == 0, "startxref points at the table");
  char* end = nullptr;
  const char* at = pdf.c_str() + xref + 7;  // past "xref\n0 "
  unsigned long objects = std::strtoul(at, &end, 10);
  check(objects > 1 && *end == '\n', "the table counts its objects");
  const char* entry = end + 1 + 20;  // past the free entry
  for (unsigned long i = 1; i < objects; ++i, entry += 20) {
    check(entry + 20 <= pdf.c_str() + pdf.size(), "the table holds every entry");
    size_t offset = std::strtoull(entry, nullptr, 10);
    std::string head = std::to_string(i) + " 0 obj\n";
    check(offset < xref && pdf.compare(offset, head.size(), head) == 0,
          "each object starts where the table says");
  }
  check(count_of(pdf, "<< /Type /Page ") == pages, "one page object per page");
  check(pdf.find("/Count " + std::to_string(pages) + " ") != std::string::npos ||
            pdf.find("/Count " + std::to_string(pages) + ">") != std::string::npos,
        "the page tree counts the pages");
}

}  // namespace

// The font library keeps its configuration for the life of the process (found on first
// use): not a leak of the job's, as in the sanitizer run (scripts/lsan.supp).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 8000) return 0;
  JobLayout layout;
  layout.page_length = static_cast<uint16_t>(1 + data[0] % 100);
  const uint8_t flags = data[1];
  const PageText text = flags & 1 ? PageText::utf8 : PageText::cp437;
  Paper paper = flags & 2 ? letter_paper() : a4_paper();
  if (flags & 4) paper.left = paper.right = paper.top = paper.bottom = 18 + data[2] % 40;
  // Fail the output after some bytes: within the first page's worth or late.
  const bool failing = flags & 8;
  const size_t fail_after = flags & 16 ? 8000u + data[2] * 40u : data[2] * 7u;
  // A long job from a short input: the bytes over and over, so the output is written in
  // many pieces and a failure can come between them.
  std::string repeated;
  const size_t times = flags & 32 ? 2 + data[2] % 64 : 1;
  for (size_t i = 0; i < times; ++i) repeated.append(reinterpret_cast<const char*>(data + 3), size - 3);
  const uint8_t* job = reinterpret_cast<const uint8_t*>(repeated.data());
  const size_t job_size = repeated.size();

  uint32_t want = 0;
  {
    const SheetGeometry g = sheet_geometry(paper, layout.page_length);
    PageInterpreter in(layout.page_length, g.clip_width, text, [&](const Page&) { ++want; });
    in.feed(job, job_size);
    in.finish();
  }

  std::string pdf;
  bool refused = false, sent_after = false;
  PdfPages pages(paper, layout, text, "fuzz job", [&](const uint8_t* bytes, size_t count) {
    if (refused) sent_after = true;
    pdf.append(reinterpret_cast<const char*>(bytes), count);
    if (failing && pdf.size() > fail_after) refused = true;
    return !refused;
  });
  // In pieces, as a device takes a job.
  bool ok = true;
  for (size_t at = 0; at < job_size && ok; at += 512)
    ok = pages.write(job + at, std::min<size_t>(512, job_size - at));
  if (ok) ok = pages.finish();
  check(!sent_after, "nothing is sent after the output failed");
  if (!ok) {
    check(!pages.error().empty(), "a failed job says why");
    return 0;
  }
  check(!refused, "a job whose output failed is not reported done");
  check(pages.pages() == want, "the PDF has the interpreter's pages");
  if (want == 0) {
    check(pdf.empty(), "no page, no file");
    return 0;
  }
  // Cairo's file is its own; the program's is checked whole.
  if (pages.drawn_by_cairo_because().empty()) check_whole(pdf, want);
  return 0;
}
