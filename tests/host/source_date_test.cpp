// SOURCE_DATE_EPOCH: what is taken as a fixed time and what is refused (TZ=UTC here).
#include "host/source_date.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Only plain digits are taken, though leading zeros are fine. Unset, empty and "0" all give 0
// seconds, so just the returned kind tells a fixed time of 0 from no fixed time.
TEST(SourceDateEpoch, DecimalSecondsTheHeaderCanShowOnly) {
  const struct {
    const char* text;
    FixedTime want;
    long long seconds;
  } cases[] = {
      {nullptr, FixedTime::none, 0},
      {"", FixedTime::none, 0},
      {"0", FixedTime::fixed, 0},
      {"1700000000", FixedTime::fixed, 1700000000},
      {"0001700000000", FixedTime::fixed, 1700000000},
      {"253402300799", FixedTime::fixed, 253402300799},  // 9999-12-31 23:59:59
      {"253402300800", FixedTime::refused, 0},           // the year 10000
      {"9223372036854775807", FixedTime::refused, 0},
      {"99999999999999999999999", FixedTime::refused, 0},
      {"-1", FixedTime::refused, 0},
      {"+5", FixedTime::refused, 0},
      {" 5", FixedTime::refused, 0},
      {"5 ", FixedTime::refused, 0},
      {"1e9", FixedTime::refused, 0},
      {"0x10", FixedTime::refused, 0},
      {"now", FixedTime::refused, 0},
  };
  for (const auto& c : cases) {
    // Starting from -1 proves that the parser sets the seconds in every case, to 0 when it
    // refuses.
    long long seconds = -1;
    std::string why;
    const char* shown = c.text ? c.text : "(unset)";
    EXPECT_EQ(parse_source_date_epoch(c.text, seconds, why), c.want) << shown;
    EXPECT_EQ(seconds, c.seconds) << shown;
    if (c.want == FixedTime::refused) {
      // The reason has to name the variable and stay on one line.
      EXPECT_NE(why.find("SOURCE_DATE_EPOCH="), std::string::npos) << why;
      EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
  }
}

}  // namespace
}  // namespace qv
