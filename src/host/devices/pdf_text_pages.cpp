// Pages as PDF text operators; see pdf_text_pages.h.
#include "host/devices/pdf_text_pages.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr long kMostSpaces = 40;  // a longer gap is one move, not spaces

// Room in s past p for need bytes and four for each of the cells left; where p now is.
char* make_room(std::string& s, char* p, size_t need, size_t left) {
  size_t at = static_cast<size_t>(p - s.data());
  s.resize(at + need + 4 * left + 16);
  return s.data() + at;
}

// A string of glyphs being shown: an array of strings and moves once a move is needed.
struct StringRun {
  size_t at;   // where the string starts in the contents
  bool quote;  // shown by the next-line operator
  bool moved;
  // The move, in thousandths of the size, between the strings; where p now is.
  char* move(std::string& s, char* p, long thousandths, size_t left) {
    s.resize(static_cast<size_t>(p - s.data()));
    if (!moved) s.insert(at, quote ? "T*\n[" : "[");
    moved = true;
    s += ')';
    s += std::to_string(thousandths);
    s += '(';
    return make_room(s, s.data() + s.size(), 0, left);
  }
};

}  // namespace

// Where the text matrix stands, in the page's drawing space (see page()): the start of
// the line last shown, as a reader computes it from the numbers written.
struct PdfTextPages::Text {
  int font = -1;
  bool matrix = false;
  double a = 0, d = 0;    // the glyphs' width and height
  double leading = 0;     // a line's height in text units, as written
  double x = 0, y = 0;    // the line's start
  uint32_t cell_x = 0;    // ...as a cell position
  size_t row = 0;
};

PdfTextPages::PdfTextPages(const Paper& paper, const SheetGeometry& geometry, PdfWriter::Out out)
    : paper_(paper), geometry_(geometry), pdf_(std::move(out)) {}

bool PdfTextPages::start(const char* family, std::string& why) {
  for (int heavy = 0; heavy < 2; ++heavy)
    if (!faces_[heavy].load(family, heavy == 1, why)) return false;
  pages_object_ = pdf_.reserve();
  resources_ = pdf_.reserve();
  media_box_ = " /MediaBox [0 0 ";
  append_number(media_box_, paper_.width);
  media_box_ += ' ';
  append_number(media_box_, paper_.height);
  media_box_ += "] /Resources " + std::to_string(resources_) + " 0 R /Parent " +
                std::to_string(pages_object_) + " 0 R";
  return true;
}

bool PdfTextPages::page(const Page& page) {
  const SheetGeometry& g = geometry_;
  std::string& s = content_;
  s.clear();
  // Drawing space: points from column 1 and from the sheet's top, upwards negative, as
  // the cairo drawing's after its page transform.
  s += "q\n";
  for (double v : {g.scale, 0.0, 0.0, g.scale, g.origin_x + g.scale * g.column_origin,
                   paper_.height - g.origin_y}) {
    append_number(s, v);
    s += ' ';
  }
  s += "cm\nBT\n";
  Text text;
  for (size_t row = 0; row < page.lines.size(); ++row) line(page.lines[row], row, text);
  s += "ET\nQ\n";
  // The pages packed so far go out; a full hand waits for the oldest.
  bool written = true;
  while (written && (packer_.full() || packer_.oldest_ready())) written = write_packed_page();
  packer_.start(s);
  return written;
}

bool PdfTextPages::write_packed_page() {
  bool packed = false;
  std::string_view body = packer_.collect(packed);
  uint32_t contents = pdf_.reserve(), object = pdf_.reserve();
  pdf_.stream_body(contents, "", body, packed);
  pdf_.object(object, "<< /Type /Page" + media_box_ + " /Contents " + std::to_string(contents) +
                          " 0 R >>");
  page_objects_.push_back(object);
  return pdf_.flush();
}

// The line's cells in runs of one face and size, in the order printed.
void PdfTextPages::line(const PageLine& line, size_t row, Text& text) {
  const std::vector<PageCell>& cells = line.cells;
  for (size_t at = 0; at < cells.size();) {
    size_t end = at + 1;
    const bool heavy = cells[at].heavy, box = joins_cells(cells[at].ch);
    const uint16_t width = cells[at].width;
    while (end < cells.size() && cells[end].heavy == heavy && cells[end].width == width &&
           joins_cells(cells[end].ch) == box)
      ++end;
    segment(&cells[at], end - at, row, text);
    at = end;
  }
}

// Moves the text to the segment's first cell: the next line's start when it is there
// (the cheapest operator, which also shows the text), else a move or a new matrix.
// Returns the operator that shows the segment's string.
const char* PdfTextPages::move_to(const PageCell& first, size_t row, double a, double d,
                                  Text& text) {
  std::string& s = content_;
  const SheetGeometry& g = geometry_;
  // Box glyphs fill the line from top to bottom; text shares their baseline.
  double box_size = g.line_pitch / faces_[0].box_height();
  double x = units_to_points(first.x),
         y = -(row * g.line_pitch - faces_[0].box_top() * box_size);
  if (!text.matrix || a != text.a || d != text.d) {
    for (double v : {a, 0.0, 0.0, d, x, y}) {
      append_number(s, v);
      s += ' ';
    }
    s += "Tm ";
    double leading = round_to(g.line_pitch / d, 8);
    append_number(s, leading, 8);
    s += " TL\n";
    text = {text.font, true, a, d, leading, round_to(x), round_to(y), first.x, row};
    return "Tj";
  }
  if (first.x == text.cell_x && row > text.row) {
    for (; text.row + 1 < row; ++text.row) {
      s += "T*\n";
      text.y -= text.leading * d;
    }
    text.row = row;
    text.y -= text.leading * d;
    return "'";
  }
  // A move from the last line's start, in the text's own units.
  double dx = round_to((x - text.x) / a), dy = round_to((y - text.y) / d);
  append_number(s, dx);
  s += ' ';
  append_number(s, dy);
  s += " Td\n";
  text.x += dx * a;
  text.y += dy * d;
  text.cell_x = first.x;
  text.row = row;
  return "Tj";
}

void PdfTextPages::segment(const PageCell* cells, size_t count, size_t row, Text& text) {
  std::string& s = content_;
  int f = cells[0].heavy ? 1 : 0;
  PdfFont& face = faces_[f];
  // Sizes as the cairo drawing's: the regular face's cell at the cell's pitch, narrower
  // pitches keeping pica's height, box glyphs the line's full height.
  const int cell = faces_[0].cell_width();  // thousandths of the size: one cell
  double advance = cell / 1000.0;
  double box_size = geometry_.line_pitch / faces_[0].box_height();
  uint16_t width = cells[0].width;
  double a = units_to_points(width) / advance;
  double d = joins_cells(cells[0].ch) ? box_size
                                      : std::min(units_to_points(kPicaWidth) / advance, box_size);
  if (f != text.font) s += f ? "/F1 1 Tf\n" : "/F0 1 Tf\n";
  text.font = f;
  const char* show = move_to(cells[0], row, a, d, text);
  bool spaces_fit = face.space_width() == cell;
  // The pen in cells, and how far the true pen (from the numbers written) stands beyond.
  uint32_t pen = cells[0].x;
  double off = text.x - units_to_points(pen);
  // The string is written through p, with room made ahead: a code takes at most four
  // bytes. p, end and pen stay plain locals, so the loop keeps them in registers.
  StringRun run{s.size(), show[0] == '\'', false};
  char* p = make_room(s, s.data() + s.size(), 1, count);
  char* end = s.data() + s.size();
  *p++ = '(';
  for (size_t i = 0; i < count; ++i) {
    const PageCell& c = cells[i];
    if (c.x == pen && face.plain(c.ch) && p != end) {  // most cells: the next character
      *p++ = static_cast<char>(c.ch);
      pen += width;
      continue;
    }
    if (c.x != pen) {
      int64_t gap = static_cast<int64_t>(c.x) - pen;
      if (spaces_fit && gap > 0 && gap % width == 0 && gap / width <= kMostSpaces) {
        if (static_cast<size_t>(end - p) < static_cast<size_t>(gap / width))
          p = make_room(s, p, static_cast<size_t>(gap / width), count - i);
        p = face.put_spaces(p, static_cast<size_t>(gap / width));
      } else {
        double want = units_to_points(static_cast<uint32_t>(std::llabs(gap))) * (gap < 0 ? -1 : 1);
        long move = std::lround(-(want - off) / a * 1000);
        p = run.move(s, p, move, count - i);
        off += -move / 1000.0 * a - want;
      }
      end = s.data() + s.size();
      pen = c.x;
    }
    if (end - p < 4) {
      p = make_room(s, p, 4, count - i);
      end = s.data() + s.size();
    }
    p = face.put_code(p, c.ch);
    pen += width;
    // A glyph wider or narrower than its cell: back to the next cell's edge, exactly.
    if (face.last_width() != cell) {
      p = run.move(s, p, face.last_width() - cell, count - i);
      end = s.data() + s.size();
    }
  }
  s.resize(static_cast<size_t>(p - s.data()));
  s += run.moved ? ")]TJ\n" : run.quote ? ")'\n" : ")Tj\n";
}

bool PdfTextPages::finish(const std::string& title, const std::string& creation_date) {
  while (packer_.in_hand() > 0)
    if (!write_packed_page()) return false;
  std::string fonts;
  for (int f = 0; f < 2; ++f) {
    if (!faces_[f].used()) continue;
    uint32_t n = pdf_.reserve();
    faces_[f].write(pdf_, n);
    fonts += " /F" + std::to_string(f) + " " + std::to_string(n) + " 0 R";
  }
  pdf_.object(resources_, "<< /Font <<" + fonts + " >> >>");
  std::string kids;
  for (uint32_t p : page_objects_) kids += std::to_string(p) + " 0 R ";
  pdf_.object(pages_object_, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                 std::to_string(page_objects_.size()) + " >>");
  uint32_t catalog = pdf_.reserve(), info = pdf_.reserve();
  pdf_.object(catalog, "<< /Type /Catalog /Pages " + std::to_string(pages_object_) + " 0 R >>");
  std::string i = "<< /Producer (Quorvanix)";
  if (!title.empty()) i += " /Title " + pdf_text_string(title);
  if (!creation_date.empty()) i += " /CreationDate (" + creation_date + ")";
  pdf_.object(info, i + " >>");
  return pdf_.finish(catalog, info);
}

}  // namespace qv
