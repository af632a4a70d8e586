// The page counts of the four print modes for the command line's `pages`.
#pragma once

#include <cstdint>
#include <string>

#include "console/settings_record.h"
#include "host/utf8_text.h"

namespace qv {

// Counts the pages of file in each print mode on four machines of their own, side by
// side, as printing with settings produces them; the header shows the file as given.
// False, with nothing counted, where they cannot run side by side: a file that is not a
// plain file can be read only once, and one processor gains nothing. read_error gets
// the reason when a count could not read the file to its end (the counts then mean
// nothing).
bool count_modes_side_by_side(const SettingsRecord& settings, const std::string& file,
                              TextEncoding encoding, uint32_t counts[4],
                              std::string& read_error);

}  // namespace qv
