// Setup screens reached from the menu bar and the browser.
#pragma once

#include <cstdint>

#include "console/pulldown.h"

#include "setup/help_texts.h"

namespace qv {

struct PrintCore;
struct SetupState;

// What the Print pull-down was left with (nothing also after a sideways move).
enum class PrintChoice : uint8_t { nothing, print, redirect };
MenuExit<PrintChoice> print_menu(PrintCore& p);
void print_options(PrintCore& p);  // F2, the margin figures, M in the print menu
// from_key_list: opened from the help screen's function key list, which redraws the
// screen itself, so the menu bar's margin figures are left alone.
void print_options(PrintCore& p, bool from_key_list);
void install_printer_model(PrintCore& p);  // F4
void printer_code_screen(PrintCore& p);
// Set pull-down, Help pull-down, the help page and the info screen. The Set pull-down
// returns repaint after the colour setup ran, so the main loop draws everything again.
enum class SetChoice : uint8_t { left, repaint };
MenuExit<SetChoice> set_menu(PrintCore& p, SetupState& state);
// What the Help pull-down did beside moving along the menu bar: F5 on its help page may
// have made a directory, which the main loop then reads anew.
enum class HelpChoice : uint8_t { nothing, directory_changed };
MenuExit<HelpChoice> help_menu(PrintCore& p);
// True when F5 on the page changed the directory.
bool help_screen(PrintCore& p);
// wait false: draw, detect and close at once; returns true when a VGA adapter with a
// colour display was found.
bool info_screen(PrintCore& p, bool wait);
// The Alt-key, Ctrl-key or mouse summary (Alt-A, Ctrl-A, F10 and the Help pull-down).
void show_key_summary(PrintCore& p, KeySummary which);
// The colour setup (C on the settings screen, Alt-C); its callers have the main loop
// restart afterwards, so every screen takes the new colours.
void colour_setup(PrintCore& p, SetupState& state);
// The mouse: scroll speed (Ctrl-S), button exchange (Ctrl-B), the pointer screen (U).
void set_scroll_speed(PrintCore& p);
void toggle_mouse_buttons(PrintCore& p);
void pointer_setup(PrintCore& p);

}  // namespace qv
