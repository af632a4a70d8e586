// Opening a disk file for reading, never a device, a FIFO or a socket that could block.
#pragma once

#include <cstdint>

namespace qv {

class Dos;

// Opens name (whose attributes are attr) for reading and takes its size; false, with
// nothing left open, for a system file, a directory, a volume label, a device or a file
// whose size cannot be taken.
bool open_disk_file(Dos& dos, const char* name, uint16_t attr, uint16_t& handle, uint64_t& size);

}  // namespace qv
