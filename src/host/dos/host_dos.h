// The DOS file services on the host's directory tree: drive letters mapped to host
// directories, 8.3 aliases, DOS handles, find records and device names.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "host/devices/devices.h"
#include "host/dos.h"

namespace qv {

struct HostDosConfig {
  // Drive number (0 = A) -> host directory that is its root. C: is "/" by default.
  std::map<int, std::string> drives{{2, "/"}};
  // Host directory to start in; the drive whose root contains it becomes current.
  // Empty: the process's working directory.
  std::string start_directory;
  DeviceMap devices;
  // Drives from the environment (QUORVANIX_DRIVE_X=/path), see the README.
  static HostDosConfig from_environment();
};

std::unique_ptr<Dos> make_host_dos(const HostDosConfig& config);

}  // namespace qv
