// Loading libcups on first use; see cups_library.h.
#include "host/devices/cups_library.h"

#include <dlfcn.h>

namespace qv {

namespace {

struct Loaded {
  CupsApi api;
  std::string error;  // empty when every function was found
};

template <typename Fn>
bool bind(void* lib, const char* name, Fn& fn, std::string& error) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
  if (!fn && error.empty()) error = std::string("libcups has no ") + name;
  return fn != nullptr;
}

Loaded load() {
  Loaded l;
  // Kept loaded for the rest of the run: destinations are opened again and again.
  void* lib = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* e = dlerror();
    l.error = std::string("CUPS is not available (") + (e ? e : "libcups.so.2 not found") + ")";
    return l;
  }
  CupsApi& a = l.api;
#define QV_BIND(name) bind(lib, #name, a.name, l.error);
  QV_BIND(cupsSetPasswordCB2)
  QV_BIND(cupsGetOption)
  QV_BIND(cupsGetNamedDest)
  QV_BIND(cupsLastErrorString)
  QV_BIND(cupsFreeDests)
  QV_BIND(cupsWriteRequestData)
  QV_BIND(httpConnect2)
  QV_BIND(cupsServer)
  QV_BIND(ippPort)
  QV_BIND(cupsEncryption)
  QV_BIND(httpClose)
  QV_BIND(cupsCopyDestInfo)
  QV_BIND(cupsGetDestMediaDefault)
  QV_BIND(cupsFreeDestInfo)
  QV_BIND(httpFlushWrite)
  QV_BIND(httpError)
  QV_BIND(cupsSendRequest)
  QV_BIND(cupsGetResponse)
  QV_BIND(ippGetInteger)
  QV_BIND(cupsUser)
  QV_BIND(cupsLastError)
  QV_BIND(ippNewRequest)
  QV_BIND(ippAddString)
  QV_BIND(cupsDoRequest)
  QV_BIND(ippFindAttribute)
  QV_BIND(ippGetString)
  QV_BIND(ippDelete)
  QV_BIND(cupsGetPPD3)
#undef QV_BIND
  return l;
}

}  // namespace

const CupsApi* cups_api(std::string& why) {
  static const Loaded loaded = load();
  if (!loaded.error.empty()) {
    why = loaded.error;
    return nullptr;
  }
  return &loaded.api;
}

}  // namespace qv
