// Opening libraries at run time; see run_time_library.h.
#include "host/devices/run_time_library.h"

#include <dlfcn.h>

namespace qv {

void* open_run_time_library(const char* soname, const char* what, std::string& error) {
  // RTLD_NOW resolves the library's undefined symbols here, so a broken library fails now and not
  // at a later call; RTLD_LOCAL keeps its symbols out of other libraries' lookups.
  void* lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    // dlerror forgets its message once read.
    const char* e = dlerror();
    error = std::string(what) + " is not available (" + (e ? e : std::string(soname) + " not found") +
            ")";
  }
  return lib;
}

void* find_function(void* lib, const char* library, const char* name, std::string& error) {
  void* fn = dlsym(lib, name);
  if (!fn && error.empty()) error = std::string(library) + " has no " + name;
  return fn;
}

}  // namespace qv
