// Host times as the packed DOS date and time words, in local time.
#pragma once

#include <cstdint>
#include <ctime>

namespace qv::dostime {

// Times before 1980 show as 1980-01-01 00:00, times past 2107 as the last DOS second.
void pack(time_t t, uint16_t& time, uint16_t& date);
// The host time for packed words; false when they name no valid date.
bool unpack(uint16_t time, uint16_t date, time_t& t);

}  // namespace qv::dostime
