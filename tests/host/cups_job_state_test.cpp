// What the server says of a job it took, judged: printed, on its way, held by the
// queue's own hold, or not printing (with the server's reason).
#include "host/devices/cups_job_state.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Near-equal rows show what decides. A job held with job-hold-until-specified has failed if the
// last flag is true, but is merely held by the queue if it is false. A pending job is under way,
// unless its reason is printer-stopped. The server's message is quoted when there is one ("paper
// jam"), otherwise the reason keyword.
TEST(CupsJobState, JudgesTheServersWord) {
  using F = CupsJobFate;
  struct Case {
    const char* what;
    // In order: the job's state, its reason keywords, the server's message, and a flag that the
    // rows' names tie to the job having run.
    CupsJobFacts facts;
    CupsJobFate fate;
    const char* why_has;  // "" for none
  } cases[] = {
      {"completed", {IPP_JSTATE_COMPLETED, {"job-completed-successfully"}, "", true}, F::printed, ""},
      {"printing", {IPP_JSTATE_PROCESSING, {"job-printing"}, "Sending data", true}, F::under_way, ""},
      {"behind other jobs", {IPP_JSTATE_PENDING, {"none"}, "", false}, F::under_way, ""},
      {"aborted by the back end",
       {IPP_JSTATE_ABORTED, {"processing-to-stop-point"}, "paper jam", true}, F::failed,
       "did not print, the server aborted it: paper jam"},
      {"cancelled", {IPP_JSTATE_CANCELED, {"processing-to-stop-point"}, "", true}, F::failed,
       "it was cancelled: processing-to-stop-point"},
      {"a filter failed", {IPP_JSTATE_STOPPED, {"job-stopped"}, "Filter failed", true}, F::failed,
       "it stopped: Filter failed"},
      {"held for a retry", {IPP_JSTATE_HELD, {"resources-are-not-ready"}, "offline", true},
       F::failed, "the server holds it: offline"},
      {"held for authentication", {IPP_JSTATE_HELD, {"cups-held-for-authentication"}, "", true},
       F::failed, "holds it: cups-held-for-authentication"},
      {"held by the back end once it ran",
       {IPP_JSTATE_HELD, {"job-hold-until-specified"}, "", true}, F::failed, "holds it"},
      {"held for missing data, never sent",
       {IPP_JSTATE_HELD, {"job-incoming"}, "", false}, F::failed, "holds it: job-incoming"},
      {"the queue holds every job",
       {IPP_JSTATE_HELD, {"job-hold-until-specified"}, "", false}, F::held_by_queue,
       "job office-7 is held until it is released; it prints then (lp -i office-7 -H resume)"},
      {"the queue stopped on it", {IPP_JSTATE_PENDING, {"printer-stopped"}, "on fire", true},
       F::failed, "the queue stopped (cupsenable office lets it go on): on fire"},
  };
  for (const Case& c : cases) {
    // The job and its queue are passed separately because the advice needs both: "lp -i office-7"
    // names the job, "cupsenable office" the queue.
    CupsJobVerdict v = judge_cups_job(c.facts, "office-7", "office");
    EXPECT_EQ(v.fate, c.fate) << c.what << ": " << v.why;
    // An empty string would be found in any text, so rows that expect no explanation compare for
    // equality instead.
    if (*c.why_has) {
      EXPECT_NE(v.why.find(c.why_has), std::string::npos) << c.what << ": " << v.why;
    } else {
      EXPECT_EQ(v.why, "") << c.what;
    }
    if (c.fate == F::failed) {
      // Searching back from position 0 can match only at the start, so this demands the same
      // opening words of every failure.
      EXPECT_EQ(v.why.rfind("job office-7 did not print", 0), 0u) << v.why;
    }
  }
}

}  // namespace
}  // namespace qv
