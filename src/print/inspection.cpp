// The file inspection: form feeds, tabs, common left margin and longest line of the
// start of a file, and its report window.
#include "print/inspection.h"

#include "frame/program.h"
#include "print/print_engine.h"

namespace qv {

void inspect_data(Program&, const uint8_t*, uint32_t) {}
bool inspect_job_file(Program&) { return false; }
void show_inspection_report(Program&, bool) {}
void inspect_file(Program&, bool) {}

}  // namespace qv
