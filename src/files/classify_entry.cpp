// What the entry under the cursor is: a directory, a file, or nothing DOS can find.
#include "browser/browser.h"
#include "files/file_screens.h"
#include "print/print_core.h"

namespace qv {

namespace {
constexpr uint8_t kDirectory = 0, kFile = 1, kNoEntry = 2;
}  // namespace

void classify_entry(PrintCore& p) {
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  uint16_t attr = 0;
  if (p.dos().get_attributes(reinterpret_cast<const char*>(name), attr) != dos_error::ok) {
    p.flags.entry_kind = kNoEntry;
    return;
  }
  // Only a plain directory counts as one. A directory with more bits (hidden, say) is
  // still no file to view or print: it counts as no entry, so Enter offers the Dir
  // pull-down and the redirect refuses it.
  if (attr == dos_attr::directory) {
    p.flags.entry_kind = kDirectory;
  } else {
    p.flags.entry_kind = (attr & dos_attr::directory) ? kNoEntry : kFile;
  }
}

}  // namespace qv
