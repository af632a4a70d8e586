// Loading cairo on first use; see cairo_library.h.
#include "host/devices/cairo_library.h"

#include <dlfcn.h>

namespace qv {

namespace {

struct Loaded {
  CairoApi api;
  std::string error;  // empty when every function was found
};

template <typename Fn>
void bind(void* lib, const char* name, Fn& fn, std::string& error) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  if (!fn && error.empty()) error = std::string("libcairo has no ") + name;
}

Loaded load() {
  Loaded l;
  void* lib = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);  // kept for the run
  if (!lib) {
    const char* e = dlerror();
    l.error = std::string("cairo is not available to draw PDF pages (") +
              (e ? e : "libcairo.so.2 not found") + ")";
    return l;
  }
  CairoApi& a = l.api;
#define QV_BIND(name) bind(lib, #name, a.name, l.error);
  QV_BIND(cairo_pdf_surface_create_for_stream)
  QV_BIND(cairo_pdf_surface_set_metadata)
  QV_BIND(cairo_surface_destroy)
  QV_BIND(cairo_surface_finish)
  QV_BIND(cairo_surface_status)
  QV_BIND(cairo_create)
  QV_BIND(cairo_destroy)
  QV_BIND(cairo_status)
  QV_BIND(cairo_status_to_string)
  QV_BIND(cairo_show_page)
  QV_BIND(cairo_save)
  QV_BIND(cairo_restore)
  QV_BIND(cairo_translate)
  QV_BIND(cairo_scale)
  QV_BIND(cairo_toy_font_face_create)
  QV_BIND(cairo_font_face_destroy)
  QV_BIND(cairo_set_font_face)
  QV_BIND(cairo_set_font_matrix)
  QV_BIND(cairo_get_scaled_font)
  QV_BIND(cairo_scaled_font_text_to_glyphs)
  QV_BIND(cairo_glyph_free)
  QV_BIND(cairo_show_glyphs)
  QV_BIND(cairo_text_extents)
  QV_BIND(cairo_set_source_rgb)
#undef QV_BIND
  return l;
}

}  // namespace

const CairoApi* cairo_api(std::string& why) {
  static const Loaded loaded = load();
  if (!loaded.error.empty()) {
    why = loaded.error;
    return nullptr;
  }
  return &loaded.api;
}

}  // namespace qv
