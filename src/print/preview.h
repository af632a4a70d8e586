// Counting the pages a file takes, as the preview and the command line do.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;

// Runs the job for job_file_name in counting mode with the given print mode (count_only
// must be set); the pages, a last page with nothing on it not counted.
uint32_t count_pages(PrintCore& p, uint8_t mode);

}  // namespace qv
