// The named temporary files of copies still under way, so that a signal that ends the
// program removes them along with restoring the terminal. A copy's temporary file has no
// name at all where the file system allows one without (then nothing is left to remove,
// whatever ends the program); only the other file systems' named ones are kept here.
#pragma once

#include <string>

namespace qv::posix {

// Keeps path for removal at a fatal signal; the slot to forget it by, -1 when none is free.
int note_unfinished(const std::string& path);
void forget_unfinished(int slot);
// Removes every file still kept. Async-signal-safe: a signal handler calls it.
void remove_unfinished_files();

}  // namespace qv::posix
