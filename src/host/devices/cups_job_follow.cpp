// Following a job the server took; see cups_job_follow.h.
#include "host/devices/cups_job_follow.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include "host/devices/cups_library.h"

namespace qv {

namespace {

// Long enough for the server to run the queue's filters and back end on a job it can
// start at once, short enough for the user's next step not to wait on a slow printer.
constexpr auto kFollowFor = std::chrono::milliseconds(3000);
constexpr int kFirstLookMs = 5, kLongestLookMs = 200;

const char* const kAsked[] = {"job-state", "job-state-reasons", "job-printer-state-message",
                              "job-state-message", "time-at-processing"};

std::string text_of(const CupsApi& cups, ipp_t* answer, const char* name) {
  ipp_attribute_t* a = cups.ippFindAttribute(answer, name, IPP_TAG_TEXT);
  const char* s = a ? cups.ippGetString(a, 0, nullptr) : nullptr;
  return s ? s : "";
}

// The job's facts; false when the server does not answer about it.
bool ask_job(const CupsApi& cups, const std::string& printer_uri, int job_id, CupsJobFacts& f) {
  ipp_t* request = cups.ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                    printer_uri.c_str());
  cups.ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_id);
  cups.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                    cups.cupsUser());
  cups.ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                     static_cast<int>(std::size(kAsked)), nullptr, kAsked);
  ipp_t* answer = cups.cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");  // frees request
  ipp_attribute_t* state = answer ? cups.ippFindAttribute(answer, "job-state", IPP_TAG_ENUM)
                                  : nullptr;
  bool known = state != nullptr;
  if (known) {
    f.state = static_cast<ipp_jstate_t>(cups.ippGetInteger(state, 0));
    f.reasons.clear();
    if (ipp_attribute_t* r = cups.ippFindAttribute(answer, "job-state-reasons", IPP_TAG_KEYWORD))
      for (int i = 0; i < cups.ippGetCount(r); ++i)
        if (const char* s = cups.ippGetString(r, i, nullptr)) f.reasons.emplace_back(s);
    f.message = text_of(cups, answer, "job-printer-state-message");
    if (f.message.empty()) f.message = text_of(cups, answer, "job-state-message");
    // No value until the job has gone to the printer.
    f.processed = cups.ippFindAttribute(answer, "time-at-processing", IPP_TAG_INTEGER) != nullptr;
  }
  cups.ippDelete(answer);
  return known;
}

bool pause_for(const JobWait& wait, int ms) {
  if (wait) return wait(ms);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return true;
}

}  // namespace

CupsJobVerdict follow_cups_job(const CupsApi& cups, const std::string& printer_uri, int job_id,
                               const std::string& queue, const JobWait& wait) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + kFollowFor;
  const std::string job = queue + "-" + std::to_string(job_id);
  int look_ms = kFirstLookMs;
  CupsJobFacts facts;
  for (;;) {
    if (!ask_job(cups, printer_uri, job_id, facts)) return {};
    CupsJobVerdict v = judge_cups_job(facts, job, queue);
    if (v.fate != CupsJobFate::under_way || Clock::now() >= until) return v;
    if (!pause_for(wait, look_ms)) return {};
    look_ms = std::min(look_ms + look_ms / 2, kLongestLookMs);
  }
}

}  // namespace qv
