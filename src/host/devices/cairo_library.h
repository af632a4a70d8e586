// cairo, loaded when the first page is drawn rather than at start-up: the library and the
// font machinery it pulls in cost nothing to a run that never makes a PDF.
#pragma once

#include <cairo/cairo-pdf.h>
#include <cairo/cairo.h>

#include <string>

namespace qv {

struct CairoApi {
#define QV_CAIRO_FN(name) decltype(&::name) name = nullptr;
  QV_CAIRO_FN(cairo_pdf_surface_create_for_stream)
  QV_CAIRO_FN(cairo_pdf_surface_set_metadata)
  QV_CAIRO_FN(cairo_surface_destroy)
  QV_CAIRO_FN(cairo_surface_finish)
  QV_CAIRO_FN(cairo_surface_status)
  QV_CAIRO_FN(cairo_create)
  QV_CAIRO_FN(cairo_destroy)
  QV_CAIRO_FN(cairo_status)
  QV_CAIRO_FN(cairo_status_to_string)
  QV_CAIRO_FN(cairo_show_page)
  QV_CAIRO_FN(cairo_save)
  QV_CAIRO_FN(cairo_restore)
  QV_CAIRO_FN(cairo_translate)
  QV_CAIRO_FN(cairo_scale)
  QV_CAIRO_FN(cairo_toy_font_face_create)
  QV_CAIRO_FN(cairo_font_face_destroy)
  QV_CAIRO_FN(cairo_set_font_face)
  QV_CAIRO_FN(cairo_set_font_matrix)
  QV_CAIRO_FN(cairo_get_scaled_font)
  QV_CAIRO_FN(cairo_scaled_font_text_to_glyphs)
  QV_CAIRO_FN(cairo_glyph_free)
  QV_CAIRO_FN(cairo_show_glyphs)
  QV_CAIRO_FN(cairo_text_extents)
  QV_CAIRO_FN(cairo_set_source_rgb)
#undef QV_CAIRO_FN
};

// The library's functions, loading it on the first call; nullptr with why set when it
// cannot be loaded.
const CairoApi* cairo_api(std::string& why);

}  // namespace qv
