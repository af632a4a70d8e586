// The packed entries of a directory listing: order, kinds and DOS names kept with their
// host names across block ends, sorting and insertion.
#include "host/dos/name_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qv {
namespace {

using posix::EntryKind;

struct Entry {
  std::string host;
  EntryKind kind;
  bool operator==(const Entry&) const = default;
  bool operator<(const Entry& o) const { return host < o.host; }  // std::string: bytewise
};

std::vector<Entry> entries(const NameTable& t) {
  std::vector<Entry> out;
  for (size_t i = 0; i < t.size(); ++i) out.push_back({std::string(t.host(i)), t.kind(i)});
  return out;
}

NameTable table_of(const std::vector<Entry>& in) {
  NameTable t;
  for (const Entry& e : in) t.add(e.host, e.kind);
  t.sort_by_host();
  return t;
}

TEST(NameTable, SortsBytewiseAndKeepsEachKindWithItsName) {
  const std::vector<Entry> in = {
      {"b", EntryKind::other},          {"caf\xc3\xa9", EntryKind::directory},
      {"Z", EntryKind::unknown},        {"a long name.text", EntryKind::other},
      {"\x7f", EntryKind::directory},   {"ab", EntryKind::unknown},
      {"a", EntryKind::directory},      {std::string(255, 'n'), EntryKind::other},
  };
  std::vector<Entry> want = in;
  std::sort(want.begin(), want.end());  // bytes of 80h and up after ASCII
  EXPECT_EQ(entries(table_of(in)), want);
}

// Thousands of names fill several blocks; a name never straddles two, and one longer than
// a whole block still reads back.
TEST(NameTable, NamesAcrossManyBlocksReadBackWhole) {
  std::vector<Entry> in;
  for (int i = 0; i < 6000; ++i) {
    std::string name = "entry " + std::to_string(i) + std::string(static_cast<size_t>(i % 200), 'x');
    in.push_back({name, i % 3 == 0 ? EntryKind::directory : EntryKind::other});
  }
  in.push_back({std::string(70000, 'L'), EntryKind::unknown});
  in.push_back({"after the long one", EntryKind::other});
  NameTable t = table_of(in);
  std::vector<Entry> want = in;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(entries(t), want);
  for (const Entry& e : in) {
    size_t at = t.lower_bound(e.host);
    ASSERT_LT(at, t.size());
    EXPECT_EQ(t.host(at), e.host);
  }
  EXPECT_EQ(t.lower_bound("zzz"), t.size());
}

TEST(NameTable, InsertSortedAddsInPlaceOrRetypesTheNameThere) {
  const struct {
    const char* host;
    EntryKind kind;
    std::vector<const char*> want;
  } cases[] = {
      {"c", EntryKind::other, {"a", "b", "c", "d"}},
      {"0", EntryKind::other, {"0", "a", "b", "d"}},
      {"e", EntryKind::other, {"a", "b", "d", "e"}},
      {"b", EntryKind::other, {"a", "b", "d"}},  // there: a file again, not a second entry
  };
  for (const auto& c : cases) {
    NameTable t = table_of({{"d", EntryKind::unknown}, {"a", EntryKind::unknown}, {"b", EntryKind::directory}});
    t.clear_dos();
    t.set_dos(0, "A");
    t.insert_sorted(c.host, c.kind);
    std::vector<std::string> hosts;
    for (size_t i = 0; i < t.size(); ++i) hosts.emplace_back(t.host(i));
    EXPECT_EQ(hosts, std::vector<std::string>(c.want.begin(), c.want.end())) << c.host;
    EXPECT_EQ(t.kind(t.lower_bound(c.host)), c.kind) << c.host;
    EXPECT_EQ(t.kind(t.lower_bound("d")), EntryKind::unknown) << c.host;
    EXPECT_TRUE(t.dos(0).empty()) << "DOS names are given again after an insertion";
  }
}

TEST(NameTable, DosNamesHoldUpToTwelveBytes) {
  NameTable t = table_of({{"x", EntryKind::other}, {"y", EntryKind::other}, {"z", EntryKind::other}});
  EXPECT_TRUE(t.dos(1).empty());  // none before clear_dos
  t.clear_dos();
  t.set_dos(0, "ABCDEFGH.TXT");
  t.set_dos(1, "A");
  t.set_dos(2, "LONGER~1.TXT");
  t.set_dos(2, "B.C");  // given again: nothing of the longer name stays
  EXPECT_EQ(t.dos(0), "ABCDEFGH.TXT");
  EXPECT_EQ(t.dos(1), "A");
  EXPECT_EQ(t.dos(2), "B.C");
  EXPECT_EQ(t.host(0), "x");  // DOS names beside, never over, the host names
}

}  // namespace
}  // namespace qv
