// Judging a job the server took; see cups_job_state.h.
#include "host/devices/cups_job_state.h"

#include <algorithm>

namespace qv {

namespace {

bool has_reason(const CupsJobFacts& f, const char* reason) {
  return std::find(f.reasons.begin(), f.reasons.end(), reason) != f.reasons.end();
}

// The server's own words: its message, else its reasons.
std::string server_said(const CupsJobFacts& f) {
  std::string said = f.message;
  if (said.empty())
    for (const std::string& r : f.reasons) {
      if (r == "none") continue;
      said += (said.empty() ? "" : ", ") + r;
    }
  return said;
}

// The reason last: a line cut short on the screen keeps its end.
CupsJobVerdict failed(const std::string& job, const std::string& what, const CupsJobFacts& f) {
  std::string said = server_said(f);
  return {CupsJobFate::failed,
          "job " + job + " did not print, " + what + (said.empty() ? "" : ": " + said)};
}

}  // namespace

CupsJobVerdict judge_cups_job(const CupsJobFacts& f, const std::string& job,
                              const std::string& queue) {
  switch (f.state) {
    case IPP_JSTATE_COMPLETED:
      return {CupsJobFate::printed, {}};
    case IPP_JSTATE_ABORTED:
      return failed(job, "the server aborted it", f);
    case IPP_JSTATE_CANCELED:
      return failed(job, "it was cancelled", f);
    case IPP_JSTATE_STOPPED:
      return failed(job, "it stopped", f);
    case IPP_JSTATE_HELD:
      // A hold on a job that never went to the printer is the queue's own (it holds
      // every job until released): the job waits, as on a stopped queue.
      if (!f.processed && has_reason(f, "job-hold-until-specified"))
        return {CupsJobFate::held_by_queue, "job " + job +
                                                " is held until it is released; it prints then (lp -i " +
                                                job + " -H resume)"};
      return failed(job, "the server holds it", f);
    case IPP_JSTATE_PENDING:
      // Waiting behind other jobs is on its way; waiting on a queue that stopped is not.
      if (has_reason(f, "printer-stopped"))
        return failed(job, "the queue stopped (cupsenable " + queue + " lets it go on)", f);
      return {CupsJobFate::under_way, {}};
    case IPP_JSTATE_PROCESSING:
      break;
  }
  return {CupsJobFate::under_way, {}};
}

}  // namespace qv
