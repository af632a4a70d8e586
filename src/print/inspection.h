// The file inspection: form feeds, tabs, common left margin and longest line of the
// start of a file, and its report window.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;
struct PrintJob;

constexpr int kInspectSize = 10240;

// Sets has_form_feed, has_tab, common_margin, margin_known, longest_line from data.
// With utf8 the longest line counts columns, as a UTF-8 file prints.
void inspect_data(PrintCore& p, const uint8_t* data, uint32_t count, bool utf8 = false);
// Opens job_file_name, reads its first 10240 bytes into the work buffer and inspects
// them; false when the file cannot be opened or read (results as reset).
bool inspect_job_file(PrintCore& p);
void show_inspection_report(PrintCore& p, bool wait);
// Whether the report has a left margin to show: a margin common to the lines examined
// was found. Files of one or two lines, whose first line never counts, have none and
// answer "No" rather than the unset 999.
bool margin_to_show(const PrintJob& j);
// inspect_file(PrintCore&, bool silent) is declared in print/print_engine.h.

}  // namespace qv
