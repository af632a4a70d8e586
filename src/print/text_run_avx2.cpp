// The text run 32 bytes at a time; this file alone is built for AVX2, and take_run picks
// it only on a processor that has it.
#include "print/text_run_avx2.h"

#if defined(__x86_64__) && defined(__AVX2__)
#include <immintrin.h>

#include "print/text_run_scan.h"

namespace qv {

namespace {

struct Avx2 {
  static constexpr uint32_t kWidth = 32;
  using Vec = uint8_t __attribute__((vector_size(32)));
  static Vec load(const uint8_t* p) {
    Vec v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(uint8_t* p, Vec v) { __builtin_memcpy(p, &v, sizeof v); }
  static Vec splat(uint8_t b) { return Vec{} + b; }
  static constexpr bool kLookup = true;
  static Vec table(const uint8_t* t) {
    __m128i half;
    __builtin_memcpy(&half, t, sizeof half);
    return reinterpret_cast<Vec>(_mm256_broadcastsi128_si256(half));
  }
  static Vec lookup(Vec table, Vec index) {
    return reinterpret_cast<Vec>(
        _mm256_shuffle_epi8(reinterpret_cast<__m256i>(table), reinterpret_cast<__m256i>(index)));
  }
  template <class C>
  static uint32_t mask(C c) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(c)));
  }
};

}  // namespace

bool avx2_run_built() { return true; }
RunTaken take_run_avx2(const TextRun& r) { return scan_run<Avx2>(r); }

}  // namespace qv
#else
namespace qv {
bool avx2_run_built() { return false; }
RunTaken take_run_avx2(const TextRun&) { return RunTaken{0, false}; }
}  // namespace qv
#endif
