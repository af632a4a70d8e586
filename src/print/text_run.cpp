// The text run: the plain form byte by byte, the SSE2 form on x86-64 (always there), and
// the choice at run time of the widest form the processor has.
#include "print/text_run.h"

#include <cstdlib>
#include <cstring>

#include "print/text_run_avx2.h"

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>

#include "print/text_run_scan.h"
#define QV_HAVE_SSE2_RUN 1
#endif

namespace qv {

namespace {

// Break class of a byte that joins a run (0 none, 1 after, 2 blank); 0xFF: it ends the
// run; 0xFE: a control byte, which joins only while the control filter is off.
constexpr uint8_t kEnds = 0xFF, kControl = 0xFE;
// The test order matters: breaks_after is also true for FFh, so the bytes that end a run are
// sorted out first. For example '.' and B3h get 1, 'A' gets 0 and 1Bh gets kControl.
struct PlainClasses {
  uint8_t c[256];
  constexpr PlainClasses() : c() {
    for (int b = 0; b < 256; ++b) {
      if (b == 0x09 || b == 0x0A || b == 0x0C || b == 0x0D || b == 0xFF)
        c[b] = kEnds;
      else if (b < 0x20)
        c[b] = kControl;
      else if (b == 0x20)
        c[b] = 2;
      else if (breaks_after(b))
        c[b] = 1;
      else
        c[b] = 0;
    }
  }
};
constexpr PlainClasses kPlain;

// Reads at most the smaller of limit and avail, so a zero in either gives a count of 0. Unlike the
// vector forms it stores nothing beyond the bytes it takes.
RunTaken take_run_plain(const TextRun& r) {
  uint32_t n = r.limit < r.avail ? r.limit : r.avail;
  bool printable = false;
  uint32_t k = 0;
  for (; k < n; ++k) {
    uint8_t b = r.in[k];
    uint8_t cls = kPlain.c[b];
    if (cls == kEnds || (cls == kControl && !r.controls_join)) break;
    // kControl is only a marker for the test above; brks must hold nothing but 0, 1 or 2, so a
    // joined control byte counts as no break.
    if (cls == kControl) cls = 0;
    // The break class comes from the byte as read, not from its translation: C4h replaced by '+'
    // is still a place to break after.
    r.text[k] = r.out_of && b >= 0x7F ? r.out_of[b] : b;
    r.brks[k] = cls;
    printable |= b > 0x20;
  }
  return RunTaken{k, printable};
}

#ifdef QV_HAVE_SSE2_RUN
struct Sse2 {
  static constexpr uint32_t kWidth = 16;
  using Vec = uint8_t __attribute__((vector_size(16)));
  // The copy allows an address of any alignment, which is needed because a run may start anywhere
  // in the line.
  static Vec load(const uint8_t* p) {
    Vec v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  static void store(uint8_t* p, Vec v) { std::memcpy(p, &v, sizeof v); }
  static Vec splat(uint8_t b) { return Vec{} + b; }
  // With this false, scan_run compiles its compare branch, so table and lookup only fill out the
  // interface.
  static constexpr bool kLookup = false;  // no byte shuffle before SSSE3
  static Vec table(const uint8_t*) { return Vec{}; }
  static Vec lookup(Vec table, Vec) { return table; }
  template <class C>
  static uint32_t mask(C c) {
    // Takes the top bit of each byte, so a compare result (FFh or 0) gives one bit per byte, with
    // byte 0 in bit 0.
    return static_cast<uint32_t>(_mm_movemask_epi8(reinterpret_cast<__m128i>(c)));
  }
};
#endif

// Needs both a build with AVX2 code and a processor that has it. The first call comes from the
// initialiser of g_path, so the processor data is set up explicitly.
bool cpu_has_avx2() {
#if defined(__x86_64__)
  __builtin_cpu_init();
  return avx2_run_built() && __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

RunPath best_path() {
  // A forced path that is unknown or not available is ignored, and the choice below is made as
  // usual.
  if (const char* forced = std::getenv("QUORVANIX_RUN_PATH")) {
    if (std::strcmp(forced, "plain") == 0) return RunPath::plain;
    if (std::strcmp(forced, "sse2") == 0 && run_path_available(RunPath::sse2)) return RunPath::sse2;
    if (std::strcmp(forced, "avx2") == 0 && run_path_available(RunPath::avx2)) return RunPath::avx2;
  }
  if (cpu_has_avx2()) return RunPath::avx2;
  if (run_path_available(RunPath::sse2)) return RunPath::sse2;
  return RunPath::plain;
}

using RunFn = RunTaken (*)(const TextRun&);

RunTaken take_run_sse2(const TextRun& r) {
#ifdef QV_HAVE_SSE2_RUN
  return scan_run<Sse2>(r);
#else
  return take_run_plain(r);
#endif
}

RunFn function_of(RunPath path) {
  switch (path) {
    case RunPath::sse2:
      return take_run_sse2;
    case RunPath::avx2:
      return take_run_avx2;
    default:
      return take_run_plain;
  }
}

// g_run is derived from g_path, so their order here matters, and set_run_path changes both
// together.
RunPath g_path = best_path();
RunFn g_run = function_of(g_path);

}  // namespace

bool run_path_available(RunPath path) {
  switch (path) {
    case RunPath::plain:
      return true;
    case RunPath::sse2:
#ifdef QV_HAVE_SSE2_RUN
      return true;
#else
      return false;
#endif
    case RunPath::avx2:
      return cpu_has_avx2();
  }
  return false;
}

RunTaken take_run_with(RunPath path, const TextRun& r) {
  // The check matters where AVX2 was not built: take_run_avx2 then takes 0 bytes of any input, so
  // falling back to plain keeps the result right.
  return function_of(run_path_available(path) ? path : RunPath::plain)(r);
}

RunTaken take_run(const TextRun& r) { return g_run(r); }

RunPath current_run_path() { return g_path; }

void set_run_path(RunPath path) {
  if (!run_path_available(path)) return;
  g_path = path;
  g_run = function_of(path);
}

}  // namespace qv
