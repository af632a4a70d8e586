// The whole Program on the base fixture, and the record helpers the frame's tests share.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/settings_record.h"
#include "frame/program.h"
#include "support/screen_fixture.h"

namespace qv::test {

using ProgramOnHeadless = OnHeadless<Program>;

inline std::string bytes_of(const std::vector<uint8_t>& v) {
  return std::string(v.begin(), v.end());
}

// The record as the configuration file holds it.
inline std::string record_file(const SettingsRecord& r) {
  return std::string(reinterpret_cast<const char*>(r.bytes()), kSettingsSize);
}

// The default record without the title screen, so a run starts at the file list.
inline SettingsRecord quiet_record() {
  SettingsRecord r = default_record();
  r.show_title = 0;
  return r;
}

// The record saved at exit against the one the program started with: bytes as wanted
// from offset on, and nothing else moved but the working bytes the program keeps up to
// date (205-206, 309-310).
inline void expect_only_changed(const std::string& saved, const std::string& before, size_t offset,
                                const std::string& bytes) {
  EXPECT_EQ(saved.substr(offset, bytes.size()), bytes);
  for (size_t i = 0; i < saved.size() && i < before.size(); ++i) {
    bool changed = i >= offset && i < offset + bytes.size();
    bool working = i == 309 || i == 310 || i == 205 || i == 206;
    if (!changed && !working) {
      EXPECT_EQ(saved[i], before[i]) << "offset " << i;
    }
  }
}

}  // namespace qv::test
