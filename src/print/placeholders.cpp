// PLACEHOLDERS: each is deleted here when its real version lands.
#include "print/print_engine.h"

namespace qv {

void print_job(Program&) {}
void clear_page_range(Program&) {}
void reset_job_flags(Program&) {}
void ask_copies(Program&) {}
void reset_output_buffer(Program&) {}
void send_end_code(Program&) {}
void form_feed_now(Program&) {}
void select_output_device(Program&) {}
bool open_output_device(Program&) { return false; }
void redirect_to_file(Program&) {}
void enter_device_name(Program&) {}
void preview_pages(Program&) {}
void inspect_file(Program&, bool) {}
void ask_page_length(Program&) {}

}  // namespace qv
