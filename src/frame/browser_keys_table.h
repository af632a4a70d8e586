// The frame's entries of the browser's key table.
#pragma once

#include <vector>

#include "browser/browser_keys.h"

namespace qv {

struct Program;

std::vector<KeyAction> frame_browser_keys(Program& p);
// Installs those entries and the information line's turn in p's browser.
void install_browser_keys(Program& p);

}  // namespace qv
