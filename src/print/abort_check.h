// The Esc test made after the bytes the formatter takes, and the abort prompt.
#pragma once

namespace qv {

struct PrintCore;

// abort_code go_on, or after Esc this_file (at once while count_only) or the prompt's answer.
void check_abort_key(PrintCore& p);
// "[Esc] Abort ALL  [T]his file  or  [C]ontinue": sets abort_code whole_job, this_file or go_on.
void abort_prompt(PrintCore& p);

}  // namespace qv
