// What the entry under the cursor is: a directory, a file, or nothing DOS can find.
#include "browser/browser.h"
#include "files/file_screens.h"
#include "print/print_core.h"

namespace qv {

EntryKind classify_entry(PrintCore& p) {
  uint8_t name[13] = {};
  read_cursor_name(p, name);
  uint16_t attr = 0;
  if (p.dos().get_attributes(reinterpret_cast<const char*>(name), attr) != dos_error::ok) {
    return EntryKind::none;
  }
  // Only a plain directory counts as one. A directory with more bits (hidden, say) is
  // still no file to view or print: it counts as no entry, so Enter offers the Dir
  // pull-down and the redirect refuses it.
  if (attr == dos_attr::directory) return EntryKind::directory;
  return (attr & dos_attr::directory) ? EntryKind::none : EntryKind::file;
}

}  // namespace qv
