// A small tmpfs mounted on a directory for the length of a test, for full-disk cases.
// Mounting needs root; without it the test skips and says why.
#pragma once

#include <string>

namespace qv::test {

class SmallDisk {
 public:
  // Mounts a tmpfs of the given size (bytes) on dir, which must exist.
  SmallDisk(const std::string& dir, unsigned long bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return why_not_.empty(); }
  // Why it is not mounted, for GTEST_SKIP.
  const std::string& why_not() const { return why_not_; }
  // Unmounts now (a test may have to, before it reads the results).
  void unmount();

 private:
  std::string dir_;
  std::string why_not_;
  bool mounted_ = false;
};

}  // namespace qv::test
