// The formatter's fast step: a run of bytes that join the kept line as they are, found
// with vector compares and masks, the widest kind the processor has chosen at run time.
#pragma once

#include <cstdint>

namespace qv {

// A line may break after these characters.
constexpr bool breaks_after(int b) {
  return b == ',' || b == '.' || b == '-' || b == '_' || b >= 0x7B;
}

// Bytes a run may store beyond what it takes (whole vectors are stored).
constexpr uint32_t kRunSlack = 32;

struct TextRun {
  const uint8_t* in;  // the bytes; avail of them may be read
  uint32_t avail;
  uint32_t limit;  // at most this many are taken (room in the line, margin)
  uint8_t* text;   // the kept line's characters and break classes from here on, with
  uint8_t* brks;   // kRunSlack writable bytes beyond limit
  // Translation of bytes from 7Fh up (the box table), or nullptr for none.
  const uint8_t* out_of;
  // Control bytes other than tab, line feed, form feed and carriage return join the run
  // (the control filter is off); otherwise every byte below 20h ends it. FFh always does.
  bool controls_join;
};

struct RunTaken {
  uint32_t count;  // bytes taken from the front of in
  bool printable;  // one of them is more than a blank or a control byte
};

RunTaken take_run(const TextRun& r);

// The implementations, all giving the same result; take_run uses the widest available.
enum class RunPath : uint8_t { plain, sse2, avx2 };
bool run_path_available(RunPath path);
RunTaken take_run_with(RunPath path, const TextRun& r);
// The path take_run uses (tests pin it; QUORVANIX_RUN_PATH=plain|sse2|avx2 also does).
RunPath current_run_path();
void set_run_path(RunPath path);

}  // namespace qv
