// PDF pages written by the program itself: each page one content stream of text-showing
// operators, the monospaced face (and its heavy weight for letter quality) embedded once
// with only the glyphs the job drew. Laid out exactly as the cairo drawing lays them out
// (see pdf_pages.h), at a small part of its cost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/devices/page_codes.h"
#include "host/devices/pdf_font.h"
#include "host/devices/pdf_packer.h"
#include "host/devices/pdf_writer.h"
#include "host/devices/sheet_geometry.h"

namespace qv {

class PdfTextPages {
 public:
  PdfTextPages(const Paper& paper, const SheetGeometry& geometry, PdfWriter::Out out);

  // Finds and reads the faces; false with why when they cannot be used (nothing written).
  bool start(const char* family, std::string& why);
  // The page's contents are packed while the next pages are made, so a page goes out a
  // page or a few later (or at the end). False once writing failed.
  bool page(const Page& page);
  bool finish(const std::string& title, const std::string& creation_date);

 private:
  struct Text;  // the text state of the content being made
  void line(const PageLine& line, size_t row, Text& text);
  void segment(const PageCell* cells, size_t count, size_t row, Text& text);
  bool write_packed_page();
  const char* move_to(const PageCell& first, size_t row, double a, double d, Text& text);

  Paper paper_;
  SheetGeometry geometry_;
  PdfWriter pdf_;
  PagePacker packer_;
  PdfFont faces_[2];  // regular, heavy
  uint32_t pages_object_ = 0, resources_ = 0;
  std::vector<uint32_t> page_objects_;
  std::string content_;  // one page's, kept so its room is reused
  std::string media_box_;
};

}  // namespace qv
