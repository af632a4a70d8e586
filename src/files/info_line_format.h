// The information line's fields: a file's size and its DOS date and time as text.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

// Eight places right-aligned, after the colon of "FILE SIZE:"; a size of nine digits or
// more shows in kilobytes, megabytes and so on ("4394531K").
std::string info_size_text(uint64_t size);
// "Dec.  20  2026   3:07 PM": the date in 15 places, the time in 9, so that from column
// 41 it ends at 64, clear of the free-space field; a month that is none shows
// "BOGUS DATE!" in the date's places.
std::string info_date_time_text(uint16_t time, uint16_t date);

}  // namespace qv
