// The vector form of the text run, for one vector width; included by the files that
// build it for each instruction set. Everything here is local to its including file, so
// the builds for different instruction sets never mix.
#pragma once

#include <cstdint>
#include <cstring>

#include "print/text_run.h"

namespace qv {
namespace {

// Where the processor can look bytes up in a 16-entry table (V::kLookup), one byte's
// kinds come from its high and low half: each bit below stands for a set of bytes that
// is a high-half set times a low-half set, and a byte's kinds are the AND of the two.
namespace run_bits {
constexpr uint8_t comma_to_dot = 0x01;  // 2Ch to 2Eh
constexpr uint8_t blank = 0x02;         // 20h
constexpr uint8_t stop = 0x04;          // tab, line feed, form feed, carriage return
constexpr uint8_t underline = 0x08;     // 5Fh
constexpr uint8_t brace_up = 0x10;      // 7Bh to 7Fh
constexpr uint8_t high = 0x20;          // 80h up
constexpr uint8_t dropped = 0x40;       // FFh
constexpr uint8_t control = 0x80;       // below 20h
constexpr uint8_t after = comma_to_dot | underline | brace_up | high;
}  // namespace run_bits

struct RunTables {
  uint8_t by_high[16], by_low[16];
  constexpr RunTables() : by_high(), by_low() {
    using namespace run_bits;
    by_high[0] = stop | control;
    by_high[1] = control;
    by_high[2] = comma_to_dot | blank;
    by_high[5] = underline;
    by_high[7] = brace_up;
    for (int h = 8; h < 16; ++h) by_high[h] = high;
    by_high[15] |= dropped;
    for (int l = 0; l < 16; ++l) by_low[l] = high | control;
    by_low[0] |= blank;
    by_low[0x9] |= stop;
    by_low[0xA] |= stop;
    by_low[0xC] |= stop | comma_to_dot;
    by_low[0xD] |= stop | comma_to_dot;
    by_low[0xE] |= comma_to_dot;
    for (int l = 0xB; l < 16; ++l) by_low[l] |= brace_up;
    by_low[0xF] |= underline | dropped;
  }
};
constexpr RunTables kRunTables;

// V supplies: kWidth, Vec, load(p), store(p, v), splat(b), mask(cmp) (bit i for byte i),
// and with kLookup, table(t) (t in every 16 bytes) and lookup(table, index).
template <class V>
inline __attribute__((always_inline)) RunTaken scan_run(const TextRun& r) {
  using Vec = typename V::Vec;
  constexpr uint32_t kW = V::kWidth;
  const Vec ctrl_below = V::splat(r.controls_join ? 0x00 : 0x20);
  const uint8_t stop_bits =
      run_bits::stop | run_bits::dropped | (r.controls_join ? 0 : run_bits::control);
  uint32_t k = 0;
  uint32_t seen_printable = 0;
  while (k < r.limit) {
    Vec v;
    uint32_t left = r.avail - k;
    if (left >= kW) {
      v = V::load(r.in + k);
    } else {  // the end of the bytes: a line feed past it ends the run
      uint8_t tail[kW];
      __builtin_memset(tail, 0x0A, kW);
      __builtin_memcpy(tail, r.in + k, left);
      v = V::load(tail);
    }
    uint32_t stop, printable;
    Vec brks;
    if constexpr (V::kLookup) {
      Vec kinds = V::lookup(V::table(kRunTables.by_high), v >> 4) &
                  V::lookup(V::table(kRunTables.by_low), v & 15);
      stop = ~V::mask((kinds & V::splat(stop_bits)) == V::splat(0));
      printable = V::mask((kinds & V::splat(run_bits::control | run_bits::blank)) == V::splat(0));
      Vec after = (kinds & V::splat(run_bits::after)) != V::splat(0);
      brks = (kinds & V::splat(run_bits::blank)) | (after & V::splat(1));
    } else {
      stop = V::mask((v < ctrl_below) | (v == V::splat(0x09)) | (v == V::splat(0x0A)) |
                     (v == V::splat(0x0C)) | (v == V::splat(0x0D)) | (v == V::splat(0xFF)));
      printable = V::mask(v > V::splat(0x20));
      Vec blank = v == V::splat(0x20);
      Vec after = (v == V::splat(',')) | (v == V::splat('.')) | (v == V::splat('-')) |
                  (v == V::splat('_')) | (v >= V::splat(0x7B));
      brks = (blank & V::splat(2)) | (after & V::splat(1));
    }
    uint32_t room = r.limit - k;
    if (room < kW) stop |= ~0u << room;
    V::store(r.text + k, v);
    V::store(r.brks + k, brks);
    uint32_t take = stop ? static_cast<uint32_t>(__builtin_ctz(stop)) : kW;
    uint32_t took = take >= 32 ? ~0u : (1u << take) - 1u;
    seen_printable |= printable & took;
    if (r.out_of) {
      // 7Fh and up carry into the sign bit by one (FFh, which does not, is never taken).
      uint32_t high = V::mask(v + V::splat(1)) & took;
      while (high) {
        uint32_t b = static_cast<uint32_t>(__builtin_ctz(high));
        r.text[k + b] = r.out_of[r.in[k + b]];
        high &= high - 1;
      }
    }
    k += take;
    if (take < kW) break;
  }
  return RunTaken{k, seen_printable != 0};
}

}  // namespace
}  // namespace qv
