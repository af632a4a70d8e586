// The print path of the main loop: device, job, End code, handles closed, no rescan,
// so tags that were not printed stay on the list.
#include "frame/print_path.h"

#include "console/input.h"
#include "console/keeper.h"
#include "frame/program.h"
#include "print/messages.h"
#include "print/output.h"
#include "print/print_engine.h"

namespace qv {

namespace {

constexpr uint16_t kFirstHandle = 4, kLastHandle = 18;

bool end_code_wanted(const Program& p) {
  const PrintJob& j = p.job;
  if (j.abort_code == abort_code::at_sheet || j.print_status != print_status::ready) return false;
  return printer_codes_allowed(p);
}

// Closes every handle of the job. The output handle goes first: closing it finishes a
// printer job, and a job refused there (a queue that stopped meanwhile, or a server that
// took the job and then could not print it) counts as a failed device, so the red notice tells the user instead of the job passing as printed.
void close_job_handles(Program& p) {
  uint16_t out = p.job.output_handle;
  if (out != 0) {
    int rc = p.dos().close(out);
    if (rc != dos_error::ok && rc != dos_error::invalid_handle &&
        p.job.print_status == print_status::ready)
      p.job.print_status = print_status::device_failed;
  }
  for (uint16_t h = kFirstHandle; h <= kLastHandle; ++h)
    if (h != out) p.dos().close(h);
  p.job.output_handle = 0;
}

void run_job(Program& p) {
  if (!p.code_page_error.empty()) {
    p.job.print_status = print_status::device_failed;
    return;
  }
  if (!open_output_device(p)) p.job.print_status = print_status::device_failed;
  if (p.job.print_status == print_status::ready) print_job(p);
  // Both page counters: a range asked for with Ctrl-P ends with its job, or the next
  // redirect would skip its first pages.
  p.job.page_number = 1;
  p.job.start_page = 1;
  beep(p, chime::high);
  if (end_code_wanted(p)) send_end_code(p);
}

}  // namespace

void print_path(Program& p, bool from_print_now) {
  if (!from_print_now) clear_page_range(p);
  reset_job_flags(p);
  p.job.page_number = 1;
  Keeper kept(p, keep::cursor | keep::locate | keep::hardware);
  p.con.cur_attr = p.settings.highlite_attr;
  run_job(p);
  p.job.page_number = 1;
  p.job.page_range_print = false;
  p.job.print_now = 0;
  {
    ServerWaitNotice waiting(p);
    close_job_handles(p);
  }
  kept.restore();
  p.con.cur_attr = p.settings.highlite_attr;
  redraw_browser_frame(p);
  if (p.job.print_status == print_status::device_failed)
    printer_not_ready_notice(p, p.code_page_error.c_str());
  else if (std::string note = p.dos().device_notice(); !note.empty())
    job_notice_message(p, note);
  p.job.print_status = print_status::ready;
  p.job.write_failed = 0;
  redraw_browser_frame(p);
}

}  // namespace qv
