// Reading the current directory into the list: a pass for directories, then one for files.
#include <cstring>
#include <string>

#include "browser/browser.h"
#include "browser/browser_core.h"
#include "console/input.h"

namespace qv {

namespace {

enum class Pass { directories, files };

// The name field is blanked before every find call, so a short name ends in 00h and
// then blanks.
void blank_name(FindRecord& rec) { std::memset(rec.name, ' ', sizeof rec.name); }

bool accepts(Pass pass, uint8_t attr) {
  return pass == Pass::directories ? attr == dos_attr::directory : attr != dos_attr::directory;
}

void store(FileList& f, const FindRecord& rec) {
  std::memcpy(f.entries[f.write_position], rec.name, kEntrySize);
  ++f.write_position;
  ++f.entry_count;
  ++f.group_count;
}

// The mask as a terminated string, bounded to its field.
std::string search_mask(const BrowserCore& p) {
  const uint8_t* m = p.settings.file_mask;
  size_t n = 0;
  while (n < sizeof p.settings.file_mask && m[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(m), n);
}

// A failed scan goes back to the start drive and asks for a rescan. When that lands
// where the scan just failed, the rescan would fail the same way for ever: go to the
// drive's root instead, and when the root itself cannot be read, stay with what was read.
ScanOutcome scan_failed(BrowserCore& p) {
  beep(p, chime::low);
  p.files.scan_failed = true;
  Dos& dos = p.dos();
  int drive = dos.current_drive();
  std::string dir, now;
  dos.current_directory(0, dir);
  int drives = 0;
  if (dos.select_drive(p.session.start_drive, drives) == dos_error::ok)
    p.session.logical_drives = drives;
  dos.current_directory(0, now);
  if (dos.current_drive() != drive || now != dir) return ScanOutcome::read_again;
  if (!now.empty() && dos.change_directory("\\") == dos_error::ok) return ScanOutcome::read_again;
  return ScanOutcome::done;
}

// One search pass; false when it ended with an error other than "no more files".
bool search_pass(BrowserCore& p, Pass pass, const std::string& mask) {
  FileList& f = p.files;
  FindRecord rec;
  blank_name(rec);
  uint8_t attr = pass == Pass::directories ? dos_attr::directory : 0;
  rec.only_directories = pass == Pass::directories;  // a big directory's files stay unread
  int result = p.dos().find_first(mask.c_str(), attr, rec);
  while (result == dos_error::ok) {
    if (f.entry_count >= kMaxEntries) return true;  // the table is full: the rest is not shown
    if (accepts(pass, rec.attr)) store(f, rec);
    blank_name(rec);
    result = p.dos().find_next(rec);
  }
  return result == dos_error::no_more_files;
}

}  // namespace

ScanOutcome scan_directory(BrowserCore& p) {
  FileList& f = p.files;
  SettingsRecord& s = p.settings;
  f.scan_failed = false;
  uint16_t key_length = s.sort_key_length, key_offset = s.sort_key_offset;
  s.sort_key_length = 8;  // directories are always sorted on their first 8 bytes
  s.sort_key_offset = 0;
  f.entry_count = 0;
  f.group_count = 0;
  draw_free_space(p);
  p.browser.paint_counter = 0;
  p.browser.page_start = 0;

  std::string mask = search_mask(p);
  f.write_position = 0;
  bool dirs_ok = search_pass(p, Pass::directories, mask);
  f.directories_end = f.write_position;
  f.write_position = 0;
  p.browser.sorting_directories = true;
  sort_group(p);
  p.browser.sorting_directories = false;
  s.sort_key_length = key_length;
  s.sort_key_offset = key_offset;
  f.write_position = f.directories_end;
  f.group_count = 0;
  if (!dirs_ok) return scan_failed(p);
  bool files_ok = search_pass(p, Pass::files, mask);
  f.write_position = f.directories_end;
  return files_ok ? ScanOutcome::done : scan_failed(p);
}

}  // namespace qv
