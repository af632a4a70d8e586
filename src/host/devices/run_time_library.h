// A shared library opened when it is first needed and kept for the rest of the run, and
// its functions found by name: how libcups and cairo are reached.
#pragma once

#include <string>

namespace qv {

// The library, or nullptr with error set to "WHAT is not available (the reason)".
void* open_run_time_library(const char* soname, const char* what, std::string& error);

// The function's address; nullptr, with error set to "LIBRARY has no NAME" when it is
// still empty, when the library lacks it.
void* find_function(void* lib, const char* library, const char* name, std::string& error);

template <typename Fn>
void bind_function(void* lib, const char* library, const char* name, Fn& fn,
                   std::string& error) {
  fn = reinterpret_cast<Fn>(find_function(lib, library, name, error));
}

// What a loader found: every function of the library, or why one is missing.
template <typename Api>
struct LoadedLibrary {
  Api api;
  std::string error;  // empty when every function was found

  const Api* get(std::string& why) const {
    if (error.empty()) return &api;
    why = error;
    return nullptr;
  }
};

}  // namespace qv
