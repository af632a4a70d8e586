// Loading libcups on first use; see cups_library.h.
#include "host/devices/cups_library.h"

#include "host/devices/run_time_library.h"

namespace qv {

namespace {

using Loaded = LoadedLibrary<CupsApi>;

// Each function is looked up by the text of its member name, so a member of CupsApi must be
// spelled exactly like the library's symbol. A function added to the struct needs its own QV_BIND
// line here as well, or its pointer stays nullptr.
Loaded load() {
  Loaded l;
  // Kept loaded for the rest of the run: destinations are opened again and again.
  void* lib = open_run_time_library("libcups.so.2", "CUPS", l.error);
  if (!lib) return l;
  CupsApi& a = l.api;
#define QV_BIND(name) bind_function(lib, "libcups", #name, a.name, l.error);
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
  QV_BIND(ippAddInteger)
  QV_BIND(ippAddStrings)
  QV_BIND(ippGetCount)
  QV_BIND(ippDelete)
  QV_BIND(cupsGetPPD3)
#undef QV_BIND
  return l;
}

}  // namespace

const CupsApi* cups_api(std::string& why) {
  // Initialised once, even when several threads make the first call. A failed load is kept too:
  // later calls get the same result without trying again.
  static const Loaded loaded = load();
  return loaded.get(why);
}

}  // namespace qv
