// The line formatter: one chunk of a text file into printer output.
#include "print/formatter.h"

#include "frame/program.h"

namespace qv {

void set_effective_margins(Program&) {}
void format_chunk(Program&, const uint8_t*, uint32_t) {}
void format_file_end(Program&) {}

}  // namespace qv
