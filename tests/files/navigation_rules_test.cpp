// The change-directory paths and the information line's size, date and time fields.
#include <gtest/gtest.h>

#include "files/dir_paths.h"
#include "files/info_line_format.h"

namespace qv {
namespace {

TEST(DirPaths, FromTheEntryUnderTheCursor) {
  struct {
    const char* name;
    const char* current;
    const char* path;
  } cases[] = {
      {"..", "DOCS", "\\"},          // first level: up to the root
      {"..", "A\\B\\C", "\\A\\B"},   // third level: one up
      {"..", "", "\\"},              // at a drive's root it stays there
      {".HIDDEN", "A\\B", "\\."},    // other dot names: the root
      {"LETTERS", "", "\\LETTERS"},  // under the root: one backslash
      {"LETTERS", "A\\B", "\\A\\B\\LETTERS"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(chdir_path_for_entry(c.name, c.current), c.path) << c.name << " in " << c.current;
}

TEST(DirPaths, FromATypedPath) {
  struct {
    const char* typed;
    const char* path;
  } cases[] = {
      {"\\", "\\"},       {"WORK", "\\WORK"},   {"\\WORK\\", "\\WORK"},
      {"A\\B", "\\A\\B"}, {"C:\\X", "\\C:\\X"},  // a drive letter makes DOS refuse it
  };
  for (const auto& c : cases) EXPECT_EQ(chdir_path_for_typed(c.typed), c.path) << c.typed;
}

TEST(InfoLine, SizeNeverMeetsTheColon) {
  struct {
    uint64_t size;
    const char* text;
  } cases[] = {
      {0, "       0"},
      {56, "      56"},
      {100056, "  100056"},
      {99'999'999, "99999999"},
      {100'000'000, "  97656K"},
      {4'500'000'000ull, "4394531K"},
      {10'240'000'000ull, "   9765M"},
      {~0ull, "  16383P"},
  };
  for (const auto& c : cases) EXPECT_EQ(info_size_text(c.size), c.text) << c.size;
}

constexpr uint16_t dos_date(int year, int month, int day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
constexpr uint16_t dos_time(int hour, int minute) {
  return static_cast<uint16_t>((hour << 11) | (minute << 5));
}

TEST(InfoLine, DateAndTime) {
  struct {
    uint16_t time, date;
    const char* text;
  } cases[] = {
      {dos_time(15, 7), dos_date(2026, 12, 20), "Dec.  20  2026   3:07 PM"},
      {dos_time(0, 0), dos_date(1980, 1, 1), "Jan.   1  1980  12:00 AM"},
      {dos_time(12, 59), dos_date(2107, 5, 31), "May   31  2107  12:59 PM"},
      {dos_time(11, 30), dos_date(1999, 0, 9), "BOGUS DATE!     11:30 AM"},
      {dos_time(23, 1), dos_date(1999, 13, 9), "BOGUS DATE!     11:01 PM"},
  };
  for (const auto& c : cases) EXPECT_EQ(info_date_time_text(c.time, c.date), c.text) << c.text;
}

}  // namespace
}  // namespace qv
