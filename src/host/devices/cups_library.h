// libcups, loaded when the first CUPS destination is opened rather than at start-up: the
// library and the many it pulls in (TLS, Kerberos, D-Bus) then cost nothing to a run
// that never prints through CUPS.
#pragma once

#include <cups/cups.h>

#include <string>

namespace qv {

struct CupsApi {
#define QV_CUPS_FN(name) decltype(&::name) name = nullptr;
  QV_CUPS_FN(cupsSetPasswordCB2)
  QV_CUPS_FN(cupsGetOption)
  QV_CUPS_FN(cupsGetNamedDest)
  QV_CUPS_FN(cupsLastErrorString)
  QV_CUPS_FN(cupsFreeDests)
  QV_CUPS_FN(cupsWriteRequestData)
  QV_CUPS_FN(httpConnect2)
  QV_CUPS_FN(cupsServer)
  QV_CUPS_FN(ippPort)
  QV_CUPS_FN(cupsEncryption)
  QV_CUPS_FN(httpClose)
  QV_CUPS_FN(cupsCopyDestInfo)
  QV_CUPS_FN(cupsGetDestMediaDefault)
  QV_CUPS_FN(cupsFreeDestInfo)
  QV_CUPS_FN(httpFlushWrite)
  QV_CUPS_FN(httpError)
  QV_CUPS_FN(cupsSendRequest)
  QV_CUPS_FN(cupsGetResponse)
  QV_CUPS_FN(ippGetInteger)
  QV_CUPS_FN(cupsUser)
  QV_CUPS_FN(cupsLastError)
  QV_CUPS_FN(ippNewRequest)
  QV_CUPS_FN(ippAddString)
  QV_CUPS_FN(cupsDoRequest)
  QV_CUPS_FN(ippFindAttribute)
  QV_CUPS_FN(ippGetString)
  QV_CUPS_FN(ippAddInteger)
  QV_CUPS_FN(ippAddStrings)
  QV_CUPS_FN(ippGetCount)
  QV_CUPS_FN(ippDelete)
#undef QV_CUPS_FN
  // The queue's PPD into a temporary file (declared here: its header is all deprecated).
  http_status_t (*cupsGetPPD3)(http_t*, const char*, time_t*, char*, size_t) = nullptr;
};

// The library's functions, loading it on the first call; nullptr with why set when it
// cannot be loaded (CUPS is not installed).
const CupsApi* cups_api(std::string& why);

}  // namespace qv
