// Fuzz target: the file inspection on any bytes, and its report.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "frame/program.h"
#include "host/headless/headless_machine.h"
#include "print/inspection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  static HeadlessMachine m;
  auto program = std::make_unique<Program>(m);
  Program& p = *program;
  if (size > kInspectSize) size = kInspectSize;
  inspect_data(p, data, static_cast<uint32_t>(size));
  const PrintJob& j = p.job;
  if (j.longest_line > 999 || j.common_margin > 999 || j.common_margin == 0) std::abort();
  if (size > 0 && j.job_file_name[0] == 0) {
    // A name from the input's first bytes for the report's title.
    for (size_t i = 0; i < 65 && i < size && data[i]; ++i) p.job.job_file_name[i] = data[i];
  }
  show_inspection_report(p, false);
  return 0;
}
