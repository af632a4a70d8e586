// A small tmpfs for full-disk tests.
#include "support/small_disk.h"

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace qv::test {

// Mounts a size-limited tmpfs on the directory and detaches it again at destruction or earlier on
// request. A failed mount does not throw: its reason is kept as text, and an empty reason means
// success.
SmallDisk::SmallDisk(const std::string& dir, unsigned long bytes) : dir_(dir) {
  if (geteuid() != 0) {
    why_not_ = "needs root to mount a small tmpfs";
    return;
  }
  std::string options = "size=" + std::to_string(bytes);
  if (mount("qv_small", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    why_not_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    return;
  }
  mounted_ = true;
}

SmallDisk::~SmallDisk() { unmount(); }

void SmallDisk::unmount() {
  // MNT_DETACH works even while files there are open. The flag clears only on success, so later
  // calls do nothing.
  if (mounted_ && umount2(dir_.c_str(), MNT_DETACH) == 0) mounted_ = false;
}

}  // namespace qv::test
