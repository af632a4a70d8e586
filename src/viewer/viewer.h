// The View pull-down and the full-screen viewer.
#pragma once

namespace qv {

struct Program;

void view_menu(Program& p);
void view_file(Program& p);

}  // namespace qv
