// The default settings screen: its drawing and the copy date's caution window.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;
struct SetupState;

// The screen reached from the Set pull-down; colours_set when the colour setup ran from it.
enum class SettingsOutcome : uint8_t { closed, colours_set };
SettingsOutcome default_settings(PrintCore& p, SetupState& state);

// Drawing (default_settings_draw.cpp): every value, the sample box and the status line; the
// caution window when the copy date has just been switched on.
void draw_settings_values(PrintCore& p);

}  // namespace qv
