// Loading zlib on first use; see zlib_library.h.
#include "host/devices/zlib_library.h"

#include "host/devices/run_time_library.h"

namespace qv {

namespace {

using Loaded = LoadedLibrary<ZlibApi>;

Loaded load() {
  Loaded l;
  void* lib = open_run_time_library("libz.so.1", "zlib (which packs PDF streams)", l.error);
  if (!lib) return l;
  ZlibApi& a = l.api;
// One list names both the members and the symbols looked up, so the two cannot drift apart.
#define QV_BIND(name) bind_function(lib, "libz", #name, a.name, l.error);
  QV_ZLIB_FUNCTIONS(QV_BIND)
#undef QV_BIND
  return l;
}

}  // namespace

const ZlibApi* zlib_api(std::string& why) {
  // Loaded once, on the first call; a failure is kept too, and later calls repeat its reason.
  static const Loaded loaded = load();
  return loaded.get(why);
}

}  // namespace qv
