// A fresh temporary directory for one test, removed with everything in it afterwards.
#pragma once

#include <string>

#include "host/machine.h"

namespace qv::test {

// The local day a file was last written, at 00:12: a headless clock set to it makes the
// program's "today" the file's day whatever day the test runs on.
DateTime day_of_file(const std::string& path);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + "/" + name.
  std::string at(const std::string& name) const;
  // Writes bytes to a file under the directory (parents must exist).
  void write(const std::string& name, const std::string& bytes) const;
  void make_dir(const std::string& name) const;
  // The file's bytes; empty when it cannot be read.
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

}  // namespace qv::test
