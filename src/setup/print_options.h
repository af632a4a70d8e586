// The print options screen's parts: its drawing, the margins dialog and the field rules.
#pragma once

#include <cstdint>
#include <span>

#include "console/key_map.h"
#include "console/settings_record.h"

namespace qv {

struct PrintCore;

// What the screen's keys and clicks ask for.
enum class PrintOptionAction : uint8_t {
  none,
  close,
  reset,
  compress,
  margins,
  page,
  smart,
  lf_strip,
  trim,
  del,
};
// The screen's keys; a description is the key's text on the screen.
std::span<const KeyBinding<PrintOptionAction>> print_options_key_map();

// The margins dialog on the normal pair (left_margin, right_margin).
void margins_dialog(PrintCore& p);
// The same dialog on the compress pair, run through the normal fields.
void compress_margins_dialog(PrintCore& p);

// Field rules, kept apart from the screens.
constexpr uint16_t kRightMarginCap = 32768;
constexpr int kMarginMinWidth = 20;
// A typed right margin: at most the cap.
uint16_t capped_right_margin(uint16_t typed);
// After the dialog: a nonzero right margin not above left + 20 becomes left + 20.
uint16_t right_margin_rule(uint16_t left, uint16_t right);
// Reset: the factory margins, page geometry and switches.
void reset_print_options(SettingsRecord& s);
// T and D: each switch off turns it off; on turns the other off.
void toggle_trim_leading(SettingsRecord& s);
void toggle_delete_left_margin(SettingsRecord& s);

// Drawing the screen (print_options_draw.cpp).
void draw_print_options(PrintCore& p);
void draw_option_switches(PrintCore& p);

}  // namespace qv
