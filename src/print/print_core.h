// The print engine's layer of the program's state, and what every screen above it
// (setup, file management, the viewer) works on.
#pragma once

#include <cstdint>

#include "browser/browser_core.h"
#include "host/code_page.h"
#include "print/job_progress.h"
#include "print/print_job.h"

namespace qv {

constexpr int kWorkBufferSize = 10240;

struct PrintCore : BrowserCore {
  using BrowserCore::BrowserCore;

  PrintJob job;
  JobProgress job_progress;  // the print job driver's wide progress counters
  // What a raw destination gets for the text: code page 437 unless another is chosen.
  CodePage code_page;
  // Shared, never at the same time, by the print engine, the viewer, copying and the
  // inspection.
  uint8_t work_buffer[kWorkBufferSize] = {};
};

}  // namespace qv
