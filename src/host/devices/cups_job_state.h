// What the print server says of a job it took, and what that means for the user: the
// job printed, is still on its way, waits for a hold the queue puts on every job, or
// will not print.
#pragma once

#include <cups/ipp.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct CupsJobFacts {
  ipp_jstate_t state = IPP_JSTATE_PENDING;  // job-state
  std::vector<std::string> reasons;         // job-state-reasons
  std::string message;  // job-printer-state-message, else job-state-message
  bool processed = false;  // time-at-processing set: the job went to the printer once
};

enum class CupsJobFate : uint8_t { printed, under_way, held_by_queue, failed };

struct CupsJobVerdict {
  CupsJobFate fate = CupsJobFate::under_way;
  std::string why;  // for held_by_queue and failed: what the user should know
};

// job is the job's name as the server's tools take it ("office-12"); queue the queue's.
CupsJobVerdict judge_cups_job(const CupsJobFacts& facts, const std::string& job,
                              const std::string& queue);

}  // namespace qv
