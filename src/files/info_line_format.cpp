// The information line's size, date and time fields.
#include "files/info_line_format.h"

#include <cstdio>

namespace qv {

namespace {

constexpr int kSizePlaces = 8;
// The largest size whose digits still fit the eight places; one byte more and the size is shown in
// a unit.
constexpr uint64_t kSizeLimit = 99'999'999;

std::string right(uint64_t value, int places, const char* unit = "") {
  char text[32];
  std::snprintf(text, sizeof text, "%*llu%s", places, static_cast<unsigned long long>(value), unit);
  return text;
}

const char* const kMonths[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May ", "June",
                                 "July", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

}  // namespace

std::string info_size_text(uint64_t size) {
  if (size <= kSizeLimit) return right(size, kSizePlaces);
  static const char* const kUnits[] = {"K", "M", "G", "T", "P", "E"};
  // Each division drops the remainder and moves one unit up, until seven digits are enough and
  // leave the eighth place for the letter. 100000000 bytes become 97656 after one division, shown
  // as "  97656K".
  for (const char* unit : kUnits) {
    size /= 1024;
    if (size <= 9'999'999) return right(size, kSizePlaces - 1, unit);
  }
  return right(size, kSizePlaces - 1, "E");  // not reached: 2^64 bytes show as 16383P
}

std::string info_date_time_text(uint16_t time, uint16_t date) {
  std::string text;
  // The date packs the day in bits 0 to 4, the month in bits 5 to 8 and the years since 1980 above
  // them.
  int month = (date >> 5) & 0x0F;
  if (month == 0 || month > 12) {
    text = "BOGUS DATE!    ";
  } else {
    text = std::string(kMonths[month - 1]) + " " + right(date & 0x1F, 3) + " " +
           right(1980 + (date >> 9), 5) + " ";
  }
  int hour = time >> 11;
  int minute = (time >> 5) & 0x3F;
  // Hour 0 shows as 12 AM, 12 stays 12 PM and 13 becomes 1 PM.
  int shown = hour == 0 ? 12 : hour > 12 ? hour - 12 : hour;
  char clock[16];
  std::snprintf(clock, sizeof clock, "%3d:%02d %s", shown, minute, hour >= 12 ? "PM" : "AM");
  return text + clock;
}

}  // namespace qv
