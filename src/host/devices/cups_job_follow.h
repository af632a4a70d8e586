// Following a job the print server took, for a short while, to learn whether it printed:
// a job the server aborts or holds right after taking it must not pass as printed.
#pragma once

#include <string>

#include "host/devices/cups_job_state.h"
#include "host/dos.h"

namespace qv {

struct CupsApi;

// Asks the server about the job until it has printed or will not print, for at most
// a few seconds; between looks, wait lets time pass (and says false when the user
// stops waiting). A job still on its way when the time is up, or one the server will
// not tell about, counts as under way.
CupsJobVerdict follow_cups_job(const CupsApi& cups, const std::string& printer_uri, int job_id,
                               const std::string& queue, const JobWait& wait);

}  // namespace qv
