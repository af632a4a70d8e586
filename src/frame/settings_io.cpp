// The settings record in its configuration file: read once at start, written once at exit.
#include "frame/settings_io.h"

#include <cstring>

#include "frame/program.h"

namespace qv {

bool load_settings(Program& p) {
  uint8_t buf[kSettingsSize];
  size_t got = 0;
  if (p.machine.load_config(p.session.config_path, buf, kSettingsSize, got) != dos_error::ok) {
    return false;
  }
  if (got > kSettingsSize) got = kSettingsSize;
  std::memcpy(p.settings.bytes(), buf, got);
  return true;
}

bool save_settings(Program& p) {
  // The flag only means something while a copy gathers its names.
  p.settings.copy_in_progress = 0;
  return p.machine.save_config(p.session.config_path, p.settings.bytes(), kSettingsSize) ==
         dos_error::ok;
}

}  // namespace qv
