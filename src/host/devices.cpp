// PLACEHOLDER until the device back ends land.
#include "host/devices.h"

namespace qv {
std::string canonical_device_name(const char*) { return {}; }
DeviceMap DeviceMap::from_environment() { return {}; }
std::unique_ptr<Device> open_device(const std::string&, const DeviceMap&, int& err) {
  err = dos_error::file_not_found;
  return nullptr;
}
}  // namespace qv
