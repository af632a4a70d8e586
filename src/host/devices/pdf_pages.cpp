// Drawing pages, by the program or with cairo; see pdf_pages.h.
#include "host/devices/pdf_pages.h"

#include <algorithm>
#include <ctime>
#include <unordered_map>
#include <vector>

#include "host/devices/cairo_library.h"
#include "host/devices/pdf_text_pages.h"
#include "host/source_date.h"

namespace qv {

namespace {

// Feeds printer bytes to an interpreter that calls back with each page it cuts, and turns those
// pages into a PDF through either the program's own writer or cairo. The first page makes the
// choice in start_drawing, which leaves just one of direct_ and drawing_ set, so a job without
// pages writes no bytes. error_ is shared by all steps: once it is set, write, draw and finish
// stop and the first message is kept. finish comes last, as it draws what the interpreter still
// holds before closing the PDF.
constexpr const char* kFontFamily = "DejaVu Sans Mono";

// SOURCE_DATE_EPOCH as the PDF's creation date, so the same job makes the same file;
// without it the present time, or for cairo nothing (it then takes the present time).
std::string creation_date(bool cairo) {
  long long seconds = 0;
  std::string why;
  bool fixed = source_date_epoch(seconds, why) == FixedTime::fixed;
  if (!fixed && cairo) return {};
  time_t t = fixed ? static_cast<time_t>(seconds) : std::time(nullptr);
  struct tm tm {};
  // A time that has no calendar form gives an empty string, and the date is then left out of the
  // metadata.
  if (!gmtime_r(&t, &tm)) return {};
  char text[32];
  // Cairo takes ISO 8601, a PDF dictionary its own form: a time of 0 gives 1970-01-01T00:00:00Z or
  // D:19700101000000Z.
  std::strftime(text, sizeof text, cairo ? "%Y-%m-%dT%H:%M:%SZ" : "D:%Y%m%d%H%M%SZ", &tm);
  return text;
}

}  // namespace

// Owns the cairo objects of one job. The surface keeps a pointer to PdfPages::out_ and may still
// write when destroyed, so out_ is declared before drawing_ and outlives it.
struct PdfPages::Drawing {
  const CairoApi& c;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  cairo_font_face_t* faces[2] = {nullptr, nullptr};  // regular, heavy
  std::unordered_map<char32_t, unsigned long> glyph_index[2];
  double advance = 0.6;            // a character's advance at size 1
  double box_top = -0.76, box_height = 1.0;  // a box glyph's extent at size 1
  // The glyphs of a page in one face at one size.
  struct Run {
    uint16_t width;
    int heavy;
    bool box;
    std::vector<cairo_glyph_t> glyphs;
  };
  std::vector<Run> runs;  // kept from page to page, so their room is reused

  // Finds the run for this width, weight and kind, or adds one. Adding can move the vector, so the
  // reference holds only until the next call.
  Run& run_for(uint16_t width, bool heavy, bool box) {
    int h = heavy ? 1 : 0;
    for (Run& r : runs)
      if (r.width == width && r.heavy == h && r.box == box) return r;
    runs.push_back({width, h, box, {}});
    return runs.back();
  }

  explicit Drawing(const CairoApi& api) : c(api) {}
  // After finish cr is null and is skipped here; on an abandoned job the context still goes before
  // the surface it draws on.
  ~Drawing() {
    if (cr) c.cairo_destroy(cr);
    for (auto* f : faces)
      if (f) c.cairo_font_face_destroy(f);
    if (surface) c.cairo_surface_destroy(surface);
  }

  void use_font(int heavy, double xx, double yy) {
    c.cairo_set_font_face(cr, faces[heavy]);
    cairo_matrix_t m = {xx, 0, 0, yy, 0, 0};
    c.cairo_set_font_matrix(cr, &m);
  }

  unsigned long glyph(int heavy, char32_t ch) {
    auto it = glyph_index[heavy].find(ch);
    if (it != glyph_index[heavy].end()) return it->second;
    std::string utf8;
    append_utf8(utf8, ch);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (c.cairo_scaled_font_text_to_glyphs(c.cairo_get_scaled_font(cr), 0, 0, utf8.data(),
                                           static_cast<int>(utf8.size()), &glyphs, &count,
                                           nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count > 0)
      index = glyphs[0].index;
    c.cairo_glyph_free(glyphs);
    glyph_index[heavy][ch] = index;
    return index;
  }

  // The face's measures, from its glyphs at size 1.
  void measure() {
    // At size 1 the extents are plain factors that draw_with_cairo can scale; a measure that comes
    // back as zero leaves the default in place.
    use_font(0, 1, 1);
    cairo_text_extents_t e;
    c.cairo_text_extents(cr, "M", &e);
    if (e.x_advance > 0) advance = e.x_advance;
    c.cairo_text_extents(cr, "\u2502", &e);
    if (e.height > 0) {
      box_top = e.y_bearing;
      box_height = e.height;
    }
  }
};

// The interpreter is built from geometry_, so geometry_ must stay declared before it. Its callback
// holds this, so the object must stay where it was built.
PdfPages::PdfPages(const Paper& paper, const JobLayout& layout, PageText text, std::string title,
                   Out out, PdfDrawing drawing)
    : paper_(paper),
      title_(std::move(title)),
      geometry_(sheet_geometry(paper, layout.page_length)),
      out_(std::move(out)),
      how_(drawing),
      interpreter_(layout.page_length, geometry_.clip_width, text,
                   [this](const Page& p) { draw(p); },
                   OwnCodes{layout.pica, layout.compress, layout.nlq}) {}

// Defined here because the header only declares Drawing and PdfTextPages, and deleting them needs
// the full types.
PdfPages::~PdfPages() = default;

uint32_t PdfPages::pages() const { return interpreter_.pages_out(); }

bool PdfPages::write(const uint8_t* data, size_t count) {
  if (!error_.empty()) return false;
  // Pages are drawn inside this call, so a failure in draw shows up in error_ by the time it
  // returns.
  interpreter_.feed(data, count);
  return error_.empty();
}

bool PdfPages::finish() {
  if (!error_.empty()) return false;
  // This may draw the job's first page, so direct_ and drawing_ can be tested only afterwards.
  interpreter_.finish();
  if (!error_.empty()) return false;
  if (direct_) {
    if (!direct_->finish(title_, creation_date(false))) error_ = "writing the PDF failed";
    return error_.empty();
  }
  if (!drawing_) return true;
  const CairoApi& c = drawing_->c;
  c.cairo_destroy(drawing_->cr);
  // Cleared so that the destructor does not release the context a second time.
  drawing_->cr = nullptr;
  // Finishing sends the rest of the file through send_out, so the status is read only after it.
  c.cairo_surface_finish(drawing_->surface);
  cairo_status_t st = c.cairo_surface_status(drawing_->surface);
  if (st != CAIRO_STATUS_SUCCESS && error_.empty())
    error_ = std::string("the PDF could not be made: ") + c.cairo_status_to_string(st);
  return error_.empty();
}

namespace {

// The closure is PdfPages::out_. A refusal becomes cairo's write error, which draw_with_cairo
// tells apart from drawing errors.
cairo_status_t send_out(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<PdfPages::Out*>(closure);
  return (*out)(data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

void PdfPages::draw(const Page& page) {
  if (!error_.empty()) return;
  if (!direct_ && !drawing_ && !start_drawing()) return;
  if (!direct_) return draw_with_cairo(page);
  if (!direct_->page(page)) error_ = "writing the PDF failed";
}

// The program's own writer where it can start, else cairo; false with error_ set when
// neither can.
bool PdfPages::start_drawing() {
  std::string why = "cairo was asked for";
  if (how_ == PdfDrawing::best) {
    direct_ = std::make_unique<PdfTextPages>(paper_, geometry_, out_);
    if (direct_->start(kFontFamily, why)) return true;
    // draw picks its path by testing direct_, so a writer that could not start must not stay set.
    direct_.reset();
  }
  // Saved before cairo_api reuses the string, so that the error can name both reasons when neither
  // way works.
  cairo_because_ = why;
  {
    const CairoApi* api = cairo_api(why);
    if (!api) {
      error_ = why + " (and " + cairo_because_ + ")";
      return false;
    }
    drawing_ = std::make_unique<Drawing>(*api);
    Drawing& d = *drawing_;
    d.surface = api->cairo_pdf_surface_create_for_stream(send_out, &out_, paper_.width,
                                                         paper_.height);
    if (!title_.empty())
      api->cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_TITLE, title_.c_str());
    std::string fixed = creation_date(true);
    if (!fixed.empty())
      api->cairo_pdf_surface_set_metadata(d.surface, CAIRO_PDF_METADATA_CREATE_DATE, fixed.c_str());
    d.cr = api->cairo_create(d.surface);
    d.faces[0] = api->cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                                                 CAIRO_FONT_WEIGHT_NORMAL);
    d.faces[1] = api->cairo_toy_font_face_create(kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                                                 CAIRO_FONT_WEIGHT_BOLD);
    // Needs the context and the regular face, so it comes after both are made.
    d.measure();
  }
  return true;
}

// Works in two passes: the first sorts the page's cells into runs by width, weight and kind, the
// second shows each run with one call.
void PdfPages::draw_with_cairo(const Page& page) {
  Drawing& d = *drawing_;
  const CairoApi& c = d.c;
  const SheetGeometry& g = geometry_;
  c.cairo_save(d.cr);
  // The last transform applies first, so x lands at origin_x + scale * (column_origin + x). With
  // an origin of 10, a scale of 0.5 and a column origin of 4, x = 20 lands at 22.
  c.cairo_translate(d.cr, g.origin_x, g.origin_y);
  c.cairo_scale(d.cr, g.scale, g.scale);
  c.cairo_translate(d.cr, g.column_origin, 0);
  c.cairo_set_source_rgb(d.cr, 0, 0, 0);
  // Box glyphs fill the line from top to bottom; text shares their baseline.
  double box_size = g.line_pitch / d.box_height;
  // One call per face and size for the whole page: the library's cost is per call.
  for (Drawing::Run& r : d.runs) r.glyphs.clear();
  for (size_t row = 0; row < page.lines.size(); ++row) {
    // box_top is negative, so this moves the baseline down until a box glyph starts at the row's
    // top. With the default measures and a pitch of 12 the baselines are 9.12, 21.12 and so on,
    // and the first row's box glyphs span 0 to 12.
    double baseline = row * g.line_pitch - d.box_top * box_size;
    for (const PageCell& cell : page.lines[row].cells) {
      bool box = joins_cells(cell.ch);
      Drawing::Run& r = d.run_for(cell.width, cell.heavy, box);
      r.glyphs.push_back({d.glyph(r.heavy, cell.ch), units_to_points(cell.x), baseline});
    }
  }
  for (const Drawing::Run& r : d.runs) {
    // Runs kept from earlier pages may have no glyphs on this one.
    if (r.glyphs.empty()) continue;
    // Narrower pitches keep the height of pica, as a printer's compressed characters do.
    double size = units_to_points(r.width) / d.advance;
    // A cell 7.2 points wide at an advance of 0.6 gives a size of 12. One of 4.2 points is drawn 7
    // wide but keeps pica's height, and the limit of box_size keeps text within the line pitch.
    double height = std::min(units_to_points(kPicaWidth) / d.advance, box_size);
    d.use_font(r.heavy, size, r.box ? box_size : height);
    c.cairo_show_glyphs(d.cr, r.glyphs.data(), static_cast<int>(r.glyphs.size()));
  }
  // Drops this page's transform, which would otherwise add up with the next page's.
  c.cairo_restore(d.cr);
  c.cairo_show_page(d.cr);
  cairo_status_t st = c.cairo_status(d.cr);
  if (st == CAIRO_STATUS_SUCCESS) st = c.cairo_surface_status(d.surface);
  if (st == CAIRO_STATUS_WRITE_ERROR && error_.empty()) error_ = "writing the PDF failed";
  else if (st != CAIRO_STATUS_SUCCESS && error_.empty())
    error_ = std::string("drawing the PDF failed: ") + c.cairo_status_to_string(st);
}

}  // namespace qv
