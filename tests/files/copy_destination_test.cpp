// Reading the typed destination: drives, the root rule, the text check, bad colons.
#include "files/copy_destination.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Each case reads one typed text with C: as the current drive and checks the result, then the
// fields if it was accepted. Drives are numbered from A as 0. An accepted path ends in a
// backslash; on the current drive it starts at the root without a drive prefix, while for another
// drive the prefix stays as typed.
TEST(CopyDestination, ReadingRules) {
  const struct {
    const char* typed;
    const char* cwd;  // current directory on drive C: (2)
    DestinationRead result;
    const char* path;
    int drive;
    bool on_current, is_current;
  } cases[] = {
      {"", "WORK", DestinationRead::cancelled, "", 0, false, false},
      {"DEST", "WORK", DestinationRead::ok, "\\DEST\\", 2, true, false},  // from the root
      {"\\DEST\\", "WORK", DestinationRead::ok, "\\DEST\\", 2, true, false},
      {"work", "WORK", DestinationRead::ok, "\\work\\", 2, true, true},  // any case
      {"\\Work\\Sub", "WORK\\SUB", DestinationRead::ok, "\\Work\\Sub\\", 2, true, true},
      {"C:WORK", "WORK", DestinationRead::ok, "\\WORK\\", 2, true, true},  // colon read as root
      {"c:\\", "", DestinationRead::ok, "\\", 2, true, true},
      {"C:", "WORK", DestinationRead::ok, "\\", 2, true, false},
      {"d:", "WORK", DestinationRead::ok, "d:\\", 3, false, false},  // root of another drive
      {"D:NOTES", "WORK", DestinationRead::ok, "D:NOTES\\", 3, false, false},
      {".", "WORK", DestinationRead::ok, "\\.\\", 2, true, false},
      {"1:\\X", "WORK", DestinationRead::bad_path, "", 0, false, false},
      {"\\A:B", "WORK", DestinationRead::bad_path, "", 0, false, false},
      {"C:\\X:", "WORK", DestinationRead::bad_path, "", 0, false, false},
      {"CC:\\X", "WORK", DestinationRead::bad_path, "", 0, false, false},
  };
  for (const auto& k : cases) {
    CopyDestination d;
    EXPECT_EQ(read_destination(k.typed, 2, k.cwd, d), k.result) << k.typed;
    // The fields are compared only for accepted texts.
    if (k.result != DestinationRead::ok) continue;
    EXPECT_EQ(d.path, k.path) << k.typed;
    EXPECT_EQ(d.drive, k.drive) << k.typed;
    // A drive was given exactly when the colon is the second character. Without a colon, find
    // returns npos, which is not 1 either.
    EXPECT_EQ(d.has_drive, std::string(k.typed).find(':') == 1) << k.typed;
    EXPECT_EQ(d.on_current_drive, k.on_current) << k.typed;
    // The comparison with the current directory ignores case and works on the text alone: work
    // matches WORK, but a single dot does not.
    EXPECT_EQ(d.is_current_dir, k.is_current) << k.typed;
  }
}

}  // namespace
}  // namespace qv
