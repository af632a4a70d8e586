// The Esc test made after the bytes the formatter takes, and the abort prompt.
#include "print/abort_check.h"

#include "console/dialogs.h"
#include "console/input.h"
#include "console/keeper.h"
#include "console/screen.h"
#include "console/window.h"
#include "print/print_core.h"

namespace qv {

namespace {


}  // namespace

void check_abort_key(PrintCore& p) {
  PrintJob& j = p.job;
  j.abort_code = abort_code::go_on;
  if (!p.machine.key_waiting()) return;
  uint16_t k = p.machine.read_key();
  // Other keys are taken and thrown away, so they do not pile up for later screens.
  if (key::scan(k) != 1) return;
  if (j.count_only) {
    j.abort_code = abort_code::this_file;
    return;
  }
  abort_prompt(p);
}

void abort_prompt(PrintCore& p) {
  ConsoleState& c = p.con;
  Keeper kept(p, keep::screen);
  c.cur_attr = p.settings.highlite_attr;
  set_window(p, 11, 0, 13, 79);
  open_window(p);
  draw_frame(p);
  put_string_at(p, 12, 10, "[Esc] Abort ALL     [T]his file  or     [C]ontinue");
  delay(p, 50);
  switch (wait_choice(p, "TC")) {
    case 'T':
      p.job.abort_code = abort_code::this_file;
      beep(p, chime::high);
      break;
    case 'C':
      p.job.abort_code = abort_code::go_on;
      break;
    default:
      p.job.abort_code = abort_code::whole_job;
      break;
  }
  close_window(p);
  kept.restore();
}

}  // namespace qv
