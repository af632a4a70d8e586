// SOURCE_DATE_EPOCH: a fixed "now" for reproducible output, checked once.
#pragma once

#include <string>

namespace qv {

enum class FixedTime { none, fixed, refused };

// TEXT as a SOURCE_DATE_EPOCH value: none when null or empty; fixed with SECONDS when it
// is a decimal number of seconds whose local date the header can show (years to 9999);
// otherwise refused, with WHY as one line.
FixedTime parse_source_date_epoch(const char* text, long long& seconds, std::string& why);
// The same for the environment's value.
FixedTime source_date_epoch(long long& seconds, std::string& why);

}  // namespace qv
