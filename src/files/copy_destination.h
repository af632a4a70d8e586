// How the typed destination of a copy or move is read: the drive, the directory text the
// file names are appended to, and the check against the current directory's text.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct CopyDestination {
  // dest_path: the directory, ending in a backslash; without the drive letter when it is
  // on the current drive (then it always starts at the root).
  std::string path;
  uint8_t drive = 0;  // dest_drive, 0 = A
  bool has_drive = false;
  bool on_current_drive = false;
  bool is_current_dir = false;  // the texts match
};

enum class DestinationRead : uint8_t {
  ok,
  cancelled,  // nothing typed
  bad_path,   // a colon anywhere but after a leading drive letter
};

// typed: the line as entered; current_dir: the current directory as DOS gives it (no
// drive, no leading backslash).
DestinationRead read_destination(const std::string& typed, int current_drive,
                                 const std::string& current_dir, CopyDestination& out);

}  // namespace qv
