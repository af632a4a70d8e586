// The menu bar's and the status line's field tables.
#include "browser/bar_fields.h"

#include "console/pulldown.h"

namespace qv {

namespace {

using namespace menu_field;

// Each separator belongs to the field on its right, except the one after the margins; a
// label fills its field's columns (01h marks the highlighted letter and takes no cell).
// clang-format off
constexpr Field<uint8_t> kMenuBar[] = {
    {3, 0, view_left, "\xBA" "L:    R:      " "\xBA", kMarginsField},
    {3, view_left + 1, print_left - 1, " \x01" "View  ", 'V'},
    {3, print_left, file_left - 1, "\xBA" " \x01" "Print ", 'P'},
    {3, file_left, drive_left - 1, "\xBA" " \x01" "File ", 'F'},
    {3, drive_left, dir_left - 1, "\xBA" " \x01" "X Drive ", 'X'},
    {3, dir_left, set_left - 1, "\xBA" " \x01" "Dir ", 'D'},
    {3, set_left, help_left - 1, "\xBA" " \x01" "Set  ", 'S'},
    {3, help_left, quit_left - 1, "\xBA" " \x01" "Help ", 'H'},
    {3, quit_left, quit_right - 1, "\xBA" " \x01" "Quit P" "\xC5" "  ", 'Q'},
};  // the frame's right edge, column 79, is no field
// clang-format on

// The fixed texts; the mode's digit, ON or OFF, the box graphics' name and the indicators
// are drawn over them as they change.
constexpr Field<StatusAction> kStatus[] = {
    {24, 0, 2, "INS", StatusAction::inspect},
    {24, 3, 3, "\xBA", StatusAction::separator},
    {24, 4, 12, " Pmode:  ", StatusAction::print_mode},
    {24, 13, 13, "\xBA", StatusAction::separator},
    {24, 14, 26, " Header:     ", StatusAction::header},
    {24, 27, 27, "\xBA", StatusAction::separator},
    {24, 28, 40, " All Tag Tog ", StatusAction::tag_all},
    {24, 41, 41, "\xBA", StatusAction::separator},
    {24, 42, 68, nullptr, StatusAction::box_mode},
    {24, 70, 70, nullptr, StatusAction::blink},
    {24, 72, 72, nullptr, StatusAction::sound},
    {24, 74, 74, nullptr, StatusAction::advance},
    {24, 76, 76, nullptr, StatusAction::numbers},
    {24, 78, 78, nullptr, StatusAction::filter},
};

}  // namespace

std::span<const Field<uint8_t>> menu_bar_fields() { return kMenuBar; }
std::span<const Field<StatusAction>> status_fields() { return kStatus; }

int status_column(StatusAction a) {
  for (const Field<StatusAction>& f : kStatus) {
    if (f.action == a) return f.first;
  }
  return 0;
}

}  // namespace qv
