// DOS device names and the host back ends they reach: CUPS destinations, device nodes
// and files. The DOS file layer opens a device through here when a name is a device.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "host/dos.h"

namespace qv {

// "PRN", "LPT1".."LPT3", "COM1".."COM4", "AUX", "NUL" or "CON" for a DOS name in any case,
// with or without a trailing colon (a drive and path before it are not a device);
// empty when the name is no device.
std::string canonical_device_name(const char* name);

// Where each device name goes. Built from the environment (see the README); tests set
// entries directly.
struct DeviceMap {
  std::map<std::string, std::string> targets;  // canonical name -> back-end spec
  std::map<std::string, std::string> variables;  // canonical name -> the variable that set it
  static DeviceMap from_environment();
};

// Opens the back end for a canonical device name. nullptr with err set when it cannot
// be opened (CON is refused).
std::unique_ptr<Device> open_device(const std::string& canonical, const DeviceMap& map, int& err);

}  // namespace qv
