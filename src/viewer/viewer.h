// The View pull-down and the full-screen viewer.
#pragma once

namespace qv {

struct PrintCore;

void view_menu(PrintCore& p);
void view_file(PrintCore& p);

}  // namespace qv
