// The command line's input files: a host path opened as it is, or a stream (a pipe, a
// FIFO, a terminal, standard input as "-") that is read as it comes when the job reads
// it once, or kept in a temporary file with no name when the job must read it again.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct BatchInput {
  enum class Kind { path, stream, spool };
  Kind kind = Kind::path;
  std::string path;     // as given; "-" is standard input
  int fd = -1;          // stream: the stream, once opened; spool: the kept copy
  uint64_t base = 0;    // spool: where the data starts in fd
  bool filled = false;  // spool: the copy is complete
};

// What the input at PATH is; READ_ONCE when the job reads it a single time.
BatchInput classify_input(const std::string& path, bool read_once);
// Closes what the input holds.
void release_input(BatchInput& in);

// A descriptor to read the input from, for one open: a path is opened without waiting
// for a writer; a stream waits for its writer as any command reading a pipe does (a
// signal still ends the wait). POSITIONAL is set when reads must use OFFSET (a kept copy
// shared by every open), starting at BASE. -1 with WHY on failure.
int open_input(BatchInput& in, bool& positional, uint64_t& base, std::string& why);

// A kept copy passing this many bytes is mentioned once on standard error.
constexpr uint64_t kSpoolNotice = 64ull << 20;

}  // namespace qv
