// What every fuzz target shares: a scratch directory under TMPDIR that goes away when the
// run ends, and a check that stops the run with the broken promise named.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "host/code_page.h"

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

// Code page 437 text as UTF-8: each byte from 7Fh up as its character, the rest as it is.
// Such a file must print, count and inspect exactly as the code page 437 text does.
inline std::string cp437_as_utf8(const std::string& text) {
  CodePage utf8;
  std::string error;
  utf8.select("utf-8", error);
  std::string out;
  for (char c : text) {
    uint8_t b[CodePage::kMaxBytes];
    int n = utf8.from_cp437(static_cast<uint8_t>(c), b);
    out.append(reinterpret_cast<char*>(b), static_cast<size_t>(n));
  }
  return out;
}

}  // namespace qv::fuzz
