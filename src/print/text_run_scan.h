// The vector form of the text run, for one vector width; included by the files that
// build it for each instruction set. Everything here is local to its including file, so
// the builds for different instruction sets never mix.
#pragma once

#include <cstdint>
#include <cstring>

#include "print/text_run.h"

namespace qv {
namespace {

// V supplies: kWidth, Vec, load(p), store(p, v), splat(b), mask(cmp) (bit i for byte i).
template <class V>
inline __attribute__((always_inline)) RunTaken scan_run(const TextRun& r) {
  using Vec = typename V::Vec;
  constexpr uint32_t kW = V::kWidth;
  const Vec ctrl_below = V::splat(r.controls_join ? 0x00 : 0x20);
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
    uint32_t stop = V::mask((v < ctrl_below) | (v == V::splat(0x09)) | (v == V::splat(0x0A)) |
                            (v == V::splat(0x0C)) | (v == V::splat(0x0D)) | (v == V::splat(0xFF)));
    uint32_t room = r.limit - k;
    if (room < kW) stop |= ~0u << room;
    Vec blank = v == V::splat(0x20);
    Vec after = (v == V::splat(',')) | (v == V::splat('.')) | (v == V::splat('-')) |
                (v == V::splat('_')) | (v >= V::splat(0x7B));
    V::store(r.text + k, v);
    V::store(r.brks + k, (blank & V::splat(2)) | (after & V::splat(1)));
    uint32_t take = stop ? static_cast<uint32_t>(__builtin_ctz(stop)) : kW;
    uint32_t took = take >= 32 ? ~0u : (1u << take) - 1u;
    seen_printable |= V::mask(v > V::splat(0x20)) & took;
    if (r.out_of) {
      uint32_t high = V::mask(v >= V::splat(0x7F)) & took;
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
