// The sort order of the list groups: key length and offset, the extension key, ties.
#include "support/browser_fixture.h"

namespace qv {
namespace {

// One row of the table: dos_order is the list as the scan would deliver it, sorted the order
// expected after sort_group, and what names the case when it fails.
struct SortCase {
  const char* what;
  uint8_t mode;
  uint16_t key_length, key_offset;
  std::vector<std::string> dos_order, sorted;
};

class SortRules : public BrowserTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SortRules, SortsTheFileGroup) {
  const SortCase& c = GetParam();
  p.settings.sort_mode = c.mode;
  p.settings.sort_key_length = c.key_length;
  p.settings.sort_key_offset = c.key_offset;
  set_list(c.dos_order);
  // sort_group takes its range from these two fields, not from arguments: the first index and the
  // number of entries. Here they cover the whole list.
  p.files.write_position = 0;
  p.files.group_count = static_cast<uint16_t>(c.dos_order.size());
  sort_group(p);
  std::vector<std::string> got;
  for (size_t i = 0; i < c.dos_order.size(); ++i) got.push_back(entry_name(p.files.entries[i]));
  EXPECT_EQ(got, c.sorted) << c.what;
}

// Ties must keep their order, so the sort has to be stable. With 12 bytes AB, AB.C, ABC come out
// in this order because the terminator is below '.' and '.' below 'C'. With 8 bytes both SCHEDULE
// names have equal keys, and .TXT stays ahead of .DOC as given. An offset of 200 leaves nothing to
// compare, so all entries tie; a length of 0 acts as 1, so A moves to the front while CB and CA
// tie on 'C'.
INSTANTIATE_TEST_SUITE_P(
    Table, SortRules,
    ::testing::Values(SortCase{"terminator and dot sort low",
                               0,
                               12,
                               0,
                               {"ABC", "FOO1.TXT", "AB.C", "FOO.TXT", "AB"},
                               {"AB", "AB.C", "ABC", "FOO.TXT", "FOO1.TXT"}},
                      SortCase{"default key: 8 bytes, ties keep DOS order",
                               0,
                               8,
                               0,
                               {"SCHEDULE.TXT", "SCHEDULE.DOC", "LETTER.TXT"},
                               {"LETTER.TXT", "SCHEDULE.TXT", "SCHEDULE.DOC"}},
                      SortCase{"twelve-byte key tells the extensions apart",
                               0,
                               12,
                               0,
                               {"SCHEDULE.TXT", "SCHEDULE.DOC", "LETTER.TXT"},
                               {"LETTER.TXT", "SCHEDULE.DOC", "SCHEDULE.TXT"}},
                      SortCase{"extension sort: none first, equal ones in DOS order",
                               1,
                               3,
                               10,
                               {"B.TXT", "ZETA", "A.DOC", "A.TXT", "C.BAT", "README"},
                               {"ZETA", "README", "C.BAT", "A.DOC", "B.TXT", "A.TXT"}},
                      SortCase{"sorting off keeps DOS order",
                               2,
                               12,
                               0,
                               {"C.TXT", "A.TXT", "B.TXT"},
                               {"C.TXT", "A.TXT", "B.TXT"}},
                      SortCase{"a stored offset past the entry compares nothing",
                               0,
                               500,
                               200,
                               {"C.TXT", "A.TXT", "B.TXT"},
                               {"C.TXT", "A.TXT", "B.TXT"}},
                      SortCase{"a stored length of 0 still compares the first byte",
                               0,
                               0,
                               0,
                               {"CB", "CA", "A"},
                               {"A", "CB", "CA"}}));

// The range starts at index 2, so ZDIR must stay ahead of ADIR: a scan sorts its directories and
// files as separate groups in one table, and sorting one must not touch the other.
TEST_F(BrowserTest, SortsOnlyTheGroupAtTheWritePosition) {
  set_list({"ZDIR", "ADIR", "Z.TXT", "A.TXT"});
  p.files.write_position = 2;
  p.files.group_count = 2;
  sort_group(p);
  EXPECT_EQ(entry_name(p.files.entries[0]), "ZDIR");
  EXPECT_EQ(entry_name(p.files.entries[2]), "A.TXT");
  // The sort box shows the label.
  EXPECT_EQ(m.text(2, 31, 13), "Alpha sort on");
  EXPECT_EQ(m.char_at(1, 29), 0xC9);
}

// The modes run 0, 1, 2 and back to 0, and a change of mode also resets the key. The default
// length of 8 is therefore not restored by a full round: alphabetical order comes back with 12
// bytes from offset 0.
TEST_F(BrowserTest, CtrlXCyclesTheSortModes) {
  EXPECT_EQ(p.settings.sort_key_length, 8);
  // The label stays on the screen long enough to be read before the rescan clears it.
  int shown_ms = 0;
  // Only time slept while the full label stands in the sort box is added up, so a pause before it
  // is drawn or after it is cleared does not count.
  m.on_sleep = [&](int ms) { shown_ms += m.text(2, 31, 17) == "Extension sort on" ? ms : 0; };
  toggle_sort_mode(p);
  // The hook refers to the local shown_ms and is needed for the first change only.
  m.on_sleep = nullptr;
  EXPECT_GE(shown_ms, 500);
  EXPECT_EQ(p.settings.sort_mode, 1);
  EXPECT_STREQ(p.browser.sort_label, "Extension sort on");
  EXPECT_EQ(p.settings.sort_key_length, 3);
  EXPECT_EQ(m.text(2, 31, 17), "Extension sort on");
  toggle_sort_mode(p);
  EXPECT_EQ(p.settings.sort_mode, 2);
  EXPECT_STREQ(p.browser.sort_label, "Sorting off ");
  toggle_sort_mode(p);
  EXPECT_EQ(p.settings.sort_mode, 0);
  EXPECT_STREQ(p.browser.sort_label, "Alpha sort on");
  EXPECT_EQ(p.settings.sort_key_length, 12);
  EXPECT_EQ(p.settings.sort_key_offset, 0);
}

// Modes 0 to 2 exist. Any fallback has to be written back to the settings as well as shown, since
// the sort reads the mode from there.
TEST_F(BrowserTest, ABadStoredSortModeBecomesAlphabetical) {
  p.settings.sort_mode = 7;
  set_sort_label(p);
  EXPECT_EQ(p.settings.sort_mode, 0);
  EXPECT_STREQ(p.browser.sort_label, "Alpha sort on");
}

}  // namespace
}  // namespace qv
