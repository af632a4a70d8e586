// cairo, loaded when the first page is drawn rather than at start-up: the library and the
// font machinery it pulls in cost nothing to a run that never makes a PDF.
#pragma once

#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>

#include <string>

namespace qv {

// The functions used, each named once: the table below and its loading are made from it.
#define QV_CAIRO_FUNCTIONS(X) \
  X(cairo_pdf_surface_create_for_stream) \
  X(cairo_pdf_surface_set_metadata) \
  X(cairo_surface_destroy) \
  X(cairo_surface_finish) \
  X(cairo_surface_status) \
  X(cairo_create) \
  X(cairo_destroy) \
  X(cairo_status) \
  X(cairo_status_to_string) \
  X(cairo_show_page) \
  X(cairo_save) \
  X(cairo_restore) \
  X(cairo_translate) \
  X(cairo_scale) \
  X(cairo_toy_font_face_create) \
  X(cairo_font_face_destroy) \
  X(cairo_set_font_face) \
  X(cairo_set_font_matrix) \
  X(cairo_get_scaled_font) \
  X(cairo_scaled_font_text_to_glyphs) \
  X(cairo_glyph_free) \
  X(cairo_show_glyphs) \
  X(cairo_text_extents) \
  X(cairo_set_source_rgb)

struct CairoApi {
#define QV_CAIRO_FN(name) decltype(&::name) name = nullptr;
  QV_CAIRO_FUNCTIONS(QV_CAIRO_FN)
#undef QV_CAIRO_FN
};

// The library's functions, loading it on the first call; nullptr with why set when it
// cannot be loaded.
const CairoApi* cairo_api(std::string& why);

}  // namespace qv
