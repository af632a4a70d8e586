// Chimes and timed pauses on the virtual clock.
#include "console_fixture.h"

namespace qv {
namespace {

using SpeakerTest = ConsoleTest;

// Pauses and chimes run on the machine's virtual clock, so the tests take no real time and can
// demand exact lengths. A delay ends when the time of day reaches its target, and a chime spends
// its length on the same clock. This helper builds a start time on a fixed date, as only the time
// of day varies.
DateTime at(int h, int m, int s, int hs) {
  return {2026,
          12,
          20,
          0,
          static_cast<uint8_t>(h),
          static_cast<uint8_t>(m),
          static_cast<uint8_t>(s),
          static_cast<uint8_t>(hs)};
}

TEST_F(SpeakerTest, DelayEndsAtTheTargetTimeOfDay) {
  struct Case {
    DateTime start;
    // One unit is ten milliseconds, so 90 makes 900 ms.
    uint16_t hundredths;
    uint64_t ms;  // virtual time the delay takes
  } cases[] = {
      {at(12, 0, 0, 0), 90, 900},
      {at(10, 0, 59, 95), 10, 100},   // across a minute boundary: full length
      {at(10, 59, 59, 99), 50, 500},  // across an hour
      {at(8, 0, 0, 0), 200, 2000},
      {at(23, 59, 59, 95), 10, 0},  // would end after midnight: ends at once
      {at(23, 59, 0, 0), 6000, 0},
      {at(9, 30, 0, 0), 0, 0},
  };
  for (const Case& c : cases) {
    m.set_time(c.start);
    delay(p, c.hundredths);
    // The expected value is this case's own length, not a running total, so the clock has to count
    // from set_time.
    EXPECT_EQ(m.clock_ms(), c.ms) << int(c.start.hour) << ":" << int(c.start.minute) << " +"
                                  << c.hundredths;
  }
}

TEST_F(SpeakerTest, DelayGivesUpAfter32768Readings) {
  m.set_time(at(12, 0, 0, 0));
  delay(p, 65535);  // 655 seconds asked
  // At about 10 ms a reading, 32768 readings last some 328 seconds, roughly half of what was
  // asked.
  EXPECT_GT(m.clock_ms(), 300000u);
  EXPECT_LT(m.clock_ms(), 330000u);
}

TEST_F(SpeakerTest, ChimesSoundTheirTwoTonesForTheirLength) {
  beep(p, 1);
  // The tones are recorded as divisors, so a smaller number is a higher pitch: 2530 comes first,
  // then 5071, about an octave lower.
  EXPECT_EQ(m.tones, (std::vector<uint16_t>{1323648 / 523, 1323648 / 261}));
  EXPECT_EQ(m.clock_ms(), 200u);
  m.tones.clear();
  beep(p, 2);
  EXPECT_EQ(m.tones, (std::vector<uint16_t>{1323648 / 392, 1323648 / 196}));
  EXPECT_EQ(p.speaker.chime_kind, 2);
}

TEST_F(SpeakerTest, SoundOffMakesNoSoundAndTakesNoTime) {
  p.settings.sound_off = 1;
  beep(p, 1);
  beep(p, 2);
  EXPECT_TRUE(m.tones.empty());
  // The pause is skipped together with the tones, so a muted chime does not hold up its caller.
  EXPECT_EQ(m.clock_ms(), 0u);
}

TEST_F(SpeakerTest, TimeOfDayReadsTheClock) {
  // Four different values make any swapped output parameter visible.
  m.set_time(at(14, 5, 6, 7));
  uint8_t h, mi, s, hs;
  time_of_day(p, h, mi, s, hs);
  EXPECT_EQ(h, 14);
  EXPECT_EQ(mi, 5);
  EXPECT_EQ(s, 6);
  EXPECT_EQ(hs, 7);
}

}  // namespace
}  // namespace qv
