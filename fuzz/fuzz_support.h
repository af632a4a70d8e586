// What every fuzz target shares: a scratch directory under TMPDIR that goes away when the
// run ends, and a check that stops the run with the broken promise named.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace qv::fuzz {

// Stops the run (libFuzzer keeps the input) when a promise is broken.
inline void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
  }
}

// A fresh directory of the run's own, under TMPDIR (else /tmp), removed with everything
// in it at exit. Made once per process; later calls with any tag return the same one.
inline const std::string& scratch_dir(const char* tag) {
  static const std::string& dir = *new std::string([tag] {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::random_device rd;
    for (;;) {
      fs::path d = base / ("qv-fuzz-" + std::string(tag) + "-" + std::to_string(rd()));
      if (fs::create_directory(d, ec)) return d.string();
      check(!ec, "a scratch directory can be made under TMPDIR");
    }
  }());
  static const bool registered = [] {
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    });
    return true;
  }();
  (void)registered;
  return dir;
}

}  // namespace qv::fuzz
