// The Esc test made after the bytes the formatter takes, and the abort prompt.
#pragma once

namespace qv {

struct PrintCore;

// abort_code 0, or 1/2 after Esc (1 at once while count_only; else the prompt's answer).
void check_abort_key(PrintCore& p);
// "[Esc] Abort ALL  [T]his file  or  [C]ontinue": sets abort_code 2, 1 or 0.
void abort_prompt(PrintCore& p);

}  // namespace qv
