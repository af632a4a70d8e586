// SOURCE_DATE_EPOCH parsed strictly (see source_date.h).
#include "host/source_date.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace qv {

namespace {

constexpr int kLastYear = 9999;    // the header prints the year in four digits
constexpr size_t kMaxDigits = 12;  // 253402300799, the last second of 9999 in UTC

bool all_digits(const char* text) {
  for (const char* c = text; *c; ++c)
    if (*c < '0' || *c > '9') return false;
  return true;
}

}  // namespace

FixedTime parse_source_date_epoch(const char* text, long long& seconds, std::string& why) {
  seconds = 0;
  if (!text || !*text) return FixedTime::none;
  why = std::string("SOURCE_DATE_EPOCH=") + text +
        " is not a whole number of seconds from 1970 to the year " + std::to_string(kLastYear);
  size_t n = std::strlen(text);
  while (n > 1 && *text == '0') ++text, --n;  // leading zeros change nothing
  if (!all_digits(text) || n > kMaxDigits) return FixedTime::refused;
  long long v = std::strtoll(text, nullptr, 10);
  time_t t = static_cast<time_t>(v);
  struct tm tm {};
  if (!localtime_r(&t, &tm) || tm.tm_year + 1900 > kLastYear) return FixedTime::refused;
  why.clear();
  seconds = v;
  return FixedTime::fixed;
}

FixedTime source_date_epoch(long long& seconds, std::string& why) {
  return parse_source_date_epoch(std::getenv("SOURCE_DATE_EPOCH"), seconds, why);
}

}  // namespace qv
