// An entry's name as a field shows it (see entry_name.h).
#include "console/entry_name.h"

#include <cstring>
#include <string>

#include "console/host_text.h"
#include "host/dos.h"

namespace qv {

std::vector<uint8_t> entry_name_cells(Core& p, const char* dos_name, size_t room) {
  std::string host;
  if (p.dos().long_name(dos_name, host) == dos_error::ok && !host.empty())
    return host_text_cells(host, room);
  size_t n = std::strlen(dos_name);
  return std::vector<uint8_t>(dos_name, dos_name + (n < room ? n : room));
}

}  // namespace qv
