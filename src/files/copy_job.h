// One file of a copy or move, as a unit with no screen code: the same-file check by host
// identity, the room check, a copy into a temporary file of the destination directory
// that replaces the destination only once it is whole, and the move's rename. Whatever
// way it ends, it closes what it opened and leaves no partial file behind.
#pragma once

#include <cstdint>
#include <string>

#include "host/dos.h"

namespace qv {

// What one step of the copy found.
enum class CopyStep : uint8_t {
  more,         // bytes moved; call again
  whole,        // the source is copied; finish() next
  disk_full,    // the destination's disk had no room; the temporary file is gone
  read_error,   // the source could not be read; the temporary file is gone
  write_error,  // the destination could not be written; the temporary file is gone
};

class CopyJob {
 public:
  // Bytes asked of each step: a multiple of the 10,240-byte copy buffer, large enough for
  // the kernel's copy to run at full speed, small enough to look at the keyboard often.
  static constexpr uint32_t kStepBytes = 10240 * 64;

  // source: the name as the list shows it; dest: the destination directory's text with
  // the name appended; dest_dir: that directory's text alone.
  CopyJob(Dos& dos, std::string source, std::string dest_dir, std::string dest);
  ~CopyJob();
  CopyJob(const CopyJob&) = delete;
  CopyJob& operator=(const CopyJob&) = delete;

  // Asks the host who the source and the destination are. Also remembers the source's
  // name for the file layer, so the destination means the source's real name.
  void look();
  bool same_file() const { return same_; }
  bool dest_exists() const { return dest_exists_; }
  // Who the destination was when look() asked (links followed).
  const FileIdentity& dest_identity() const { return dest_id_; }
  // Who the file at the destination is after a rename or a whole copy.
  const FileIdentity& written() const { return written_; }

  // Moves by rename within one file system; replace when the user agreed to replace an
  // existing destination (then in one step). A DOS error; not_same_device means copy.
  int rename_source(bool replace);

  // Opens the source for reading and takes its size. A DOS error.
  int open_source();
  // The room check for replacing an existing destination: true when the source is no
  // larger than the file it replaces or than free (the destination's free bytes).
  bool room_for_replacing(uint64_t free) const;
  uint64_t source_size() const { return source_size_; }
  uint64_t dest_size() const { return dest_size_; }

  // Creates the temporary file in the destination directory. A DOS error.
  int begin();
  CopyStep step();
  // Gives the copy the source's mode (and time, unless new_time), closes it and renames
  // it over the destination. A DOS error; on failure the temporary file is gone.
  int finish(bool new_time);
  // Drops the copy in progress (Esc): the temporary file is removed.
  void abandon();
  // A move done by copying: the source goes only after the copy is whole and closed.
  int remove_source();
  uint64_t copied() const { return copied_; }

 private:
  void close_all();

  Dos& dos_;
  std::string source_, dest_dir_, dest_;
  uint16_t in_ = 0, out_ = 0;
  FileIdentity source_id_, dest_id_, written_;
  bool same_ = false, dest_exists_ = false, committed_ = false;
  uint64_t source_size_ = 0, dest_size_ = 0, copied_ = 0;
};

}  // namespace qv
