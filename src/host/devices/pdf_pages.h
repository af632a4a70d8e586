// The engine's printer output drawn as PDF pages: one page per sheet the interpreter
// cuts, each character in its cell in a monospaced face (a heavier one for letter
// quality), box and block characters stretched to the full line so they join. Pages are
// written out as they are finished, so memory stays flat however long the job.
// The program writes the PDF itself (pdf_text_pages.h); cairo draws the pages instead
// when the face cannot be embedded that way (no fontconfig, or a face that is no
// TrueType outline font), laying them out the same.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/devices/page_codes.h"
#include "host/dos.h"
#include "host/devices/sheet_geometry.h"

namespace qv {

// Who draws: the program where it can, else cairo; or cairo alone (to compare the two).
enum class PdfDrawing : uint8_t { best, cairo };

class PdfTextPages;

class PdfPages {
 public:
  // Takes the PDF's bytes as they are made; false stops the job (a write error).
  using Out = std::function<bool(const uint8_t* data, size_t count)>;
  PdfPages(const Paper& paper, const JobLayout& layout, PageText text, std::string title, Out out,
           PdfDrawing drawing = PdfDrawing::best);
  ~PdfPages();

  // Both false with error() set once drawing or writing failed.
  bool write(const uint8_t* data, size_t count);
  bool finish();  // the last page and the PDF's trailer; nothing at all when no page
  const std::string& error() const { return error_; }
  uint32_t pages() const;
  // Why cairo draws the pages, once the first page is out; empty when the program does.
  const std::string& drawn_by_cairo_because() const { return cairo_because_; }

 private:
  struct Drawing;
  void draw(const Page& page);
  bool start_drawing();
  void draw_with_cairo(const Page& page);

  Paper paper_;
  std::string title_;
  SheetGeometry geometry_;
  Out out_;
  PdfDrawing how_;
  std::unique_ptr<PdfTextPages> direct_;  // made with the first page
  std::unique_ptr<Drawing> drawing_;      // made with the first page, when cairo draws
  std::string cairo_because_;
  PageInterpreter interpreter_;
  std::string error_;
};

}  // namespace qv
