// The whole Program on the shared headless fixture.
#pragma once

#include "frame/program.h"
#include "support/program_fixture.h"

namespace qv::test {

using ProgramOnHeadless = OnHeadless<Program>;

}  // namespace qv::test
