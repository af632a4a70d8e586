// Loading cairo on first use; see cairo_library.h.
#include "host/devices/cairo_library.h"

#include "host/devices/run_time_library.h"

namespace qv {

namespace {

using Loaded = LoadedLibrary<CairoApi>;

Loaded load() {
  Loaded l;
  void* lib = open_run_time_library("libcairo.so.2", "cairo (which draws PDF pages)", l.error);
  if (!lib) return l;
  CairoApi& a = l.api;
// Each listed name serves twice: as the symbol to look up and as the CairoApi field that receives
// it.
#define QV_BIND(name) bind_function(lib, "libcairo", #name, a.name, l.error);
  QV_CAIRO_FUNCTIONS(QV_BIND)
#undef QV_BIND
  return l;
}

}  // namespace

const CairoApi* cairo_api(std::string& why) {
  // Initialized once, even with several threads calling; a failed load is kept too, so later calls
  // report it without trying again.
  static const Loaded loaded = load();
  return loaded.get(why);
}

}  // namespace qv
