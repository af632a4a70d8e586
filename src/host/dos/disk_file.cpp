// Opening a disk file for reading.
#include "host/dos/disk_file.h"

#include "host/dos.h"

namespace qv {

// Refuses by attributes before anything is opened, then by what the handle turns out to be, and
// takes the size from a seek to the file's end, which is where the handle is left.
bool open_disk_file(Dos& dos, const char* name, uint16_t attr, uint16_t& handle, uint64_t& size) {
  if (attr & (dos_attr::system | dos_attr::directory | dos_attr::volume)) return false;
  if (dos.open(name, 0, handle) != dos_error::ok) return false;
  if (dos.is_device(handle) || dos.seek(handle, 2, 0, size) != dos_error::ok) {
    dos.close(handle);
    return false;
  }
  return true;
}

}  // namespace qv
