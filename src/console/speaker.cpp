// Chimes, tones and timed pauses by the time of day.
#include "console/core.h"
#include "console/input.h"

namespace qv {

namespace {

constexpr uint32_t kToneConstant = 1323648;  // 143280h: the constant that defines the chimes
constexpr int kMaxReadings = 32768;
constexpr int kReadingSleepMs = 10;

struct Clock {
  int hour, minute, second, hundredths;
};

Clock read_clock(Core& p) {
  DateTime t = p.machine.now();
  return {t.hour, t.minute, t.second, t.hundredths};
}

// The time of day that lies the given hundredths later; hour 24 becomes 0.
Clock later_by(Clock c, uint16_t hundredths) {
  int hs = c.hundredths + hundredths;
  int s = c.second + hs / 100;
  int m = c.minute + s / 60;
  int h = c.hour + m / 60;
  return {h % 24, m % 60, s % 60, hs % 100};
}

}  // namespace

void time_of_day(Core& p, uint8_t& hour, uint8_t& minute, uint8_t& second, uint8_t& hundredths) {
  DateTime t = p.machine.now();
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

void delay(Core& p, uint16_t hundredths) {
  // What is on the screen stays visible through the pause.
  p.machine.present();
  Clock target = later_by(read_clock(p), hundredths);
  int target_hm = target.hour * 60 + target.minute;
  int target_sh = target.second * 100 + target.hundredths;
  for (int reading = 0; reading < kMaxReadings; ++reading) {
    Clock now = read_clock(p);
    int hm = now.hour * 60 + now.minute;
    // A target past midnight has a smaller hour and so counts as reached at once.
    if (hm > target_hm) return;
    if (hm == target_hm && now.second * 100 + now.hundredths >= target_sh) return;
    p.machine.sleep_ms(kReadingSleepMs);
  }
}

void tone(Core& p, uint16_t value) {
  if (value == 0) return;
  // The timer takes a 16-bit divisor; a larger quotient loses its top bits as it would there.
  p.machine.speaker(true, static_cast<uint16_t>(kToneConstant / value));
  delay(p, p.speaker.pause_length);
  p.machine.speaker(false, 0);
}

void beep(Core& p, uint8_t kind) {
  if (p.settings.sound_off) return;
  p.speaker.chime_kind = kind;
  p.speaker.pause_length = 10;
  if (kind == chime::high) {
    tone(p, 523);
    tone(p, 261);
  } else {
    tone(p, 392);
    tone(p, 196);
  }
}

}  // namespace qv
