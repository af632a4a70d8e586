// The AVX2 build of the text run (see text_run.h); present only where it was built.
#pragma once

#include "print/text_run.h"

namespace qv {

bool avx2_run_built();
RunTaken take_run_avx2(const TextRun& r);

}  // namespace qv
