// The output destination's name as the DOS layer opens it.
#pragma once

#include <cstdint>

namespace qv {

struct PrintCore;
struct SettingsRecord;

constexpr int kDeviceNameMax = 40;

// "Lpt1", "Lpt2" or the text of device_name, by output_device; ASCIIZ into name (at
// least kDeviceNameMax + 1 bytes).
void current_device_text(const SettingsRecord& s, uint8_t* name);
void current_device_text(const PrintCore& p, uint8_t* name);

}  // namespace qv
