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
  QV_CAIRO_FUNCTIONS(QV_BIND)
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
