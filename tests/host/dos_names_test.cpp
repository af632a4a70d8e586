// Short names, aliases and DOS wildcard matching.
#include "host/dos/dos_names.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

struct AliasCase {
  std::vector<std::string> hosts;  // one directory's names
  std::vector<std::string> dos;    // expected DOS name of each, same order
};

TEST(DosNames, DirectoryNamesTable) {
  const AliasCase cases[] = {
      {{"README.TXT", "readme.md", "Makefile", "a.b"},
       {"README.TXT", "README.MD", "MAKEFILE", "A.B"}},
      // Four letters, two hex digits of the long name's hash, ~1, the extension.
      {{"longfilename.txt"}, {"LONG41~1.TXT"}},
      {{"report-january.txt", "report-february.txt"}, {"REPO77~1.TXT", "REPOB2~1.TXT"}},
      {{"archive.tar.gz"}, {"ARCH98~1.GZ"}},
      {{"my file.text"}, {"MYFI51~1.TEX"}},
      {{"caf\xc3\xa9.txt"}, {"CAF_78~1.TXT"}},  // UTF-8: one "_" per character
      {{"line\nbreak"}, {"LINEA2~1"}},
      {{".profile"}, {"PROF51~1"}},
      {{"a+b.c"}, {"A_B91~1.C"}},
      {{"nul.txt", "aux"}, {"NUL28~1.TXT", "AUX4F~1"}},  // device names stay reachable
      {{"name."}, {"NAMEE5~1"}},
      {{"README.TXT", "readme.txt"}, {"README.TXT", "READ71~1.TXT"}},
      // A full clash (same letters, hash and extension) counts on in name order, and no
      // alias takes a real short name.
      {{"report-67.txt", "report-142.txt"}, {"REPOA2~2.TXT", "REPOA2~1.TXT"}},
      {{"report-142.txt", "REPOA2~1.TXT"}, {"REPOA2~2.TXT", "REPOA2~1.TXT"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> sorted = c.hosts;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> got = dosname::assign_dos_names(sorted);
    for (size_t i = 0; i < c.hosts.size(); ++i) {
      size_t at = std::find(sorted.begin(), sorted.end(), c.hosts[i]) - sorted.begin();
      EXPECT_EQ(got[at], c.dos[i]) << "host name: " << c.hosts[i];
    }
  }
}

// An alias depends on its own name: siblings coming and going never move it, and names
// sharing their first letters still get aliases of their own.
TEST(DosNames, AliasesStayWhenSiblingsChange) {
  auto alias_in = [](std::vector<std::string> dir, const std::string& host) {
    std::sort(dir.begin(), dir.end());
    std::vector<std::string> got = dosname::assign_dos_names(dir);
    return got[std::find(dir.begin(), dir.end(), host) - dir.begin()];
  };
  const std::string alone = alias_in({"trial-home"}, "trial-home");
  EXPECT_EQ(alias_in({"trial-empty", "trial-home"}, "trial-home"), alone);
  EXPECT_EQ(alias_in({"trial-home", "trial-a", "trial-b", "trial-c", "trial-d", "TR.TXT"},
                     "trial-home"),
            alone);
  std::vector<std::string> many;
  for (int i = 0; i < 500; ++i) many.push_back("documentation" + std::to_string(100 + i) + ".txt");
  std::sort(many.begin(), many.end());
  std::vector<std::string> got = dosname::assign_dos_names(many);
  std::vector<std::string> unique = got;
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
  for (const std::string& name : got) EXPECT_EQ(dosname::short_form(name), name);  // 8.3
}

// Thousands of names alike in their first letters (a camera's pictures, a log's days)
// run through the numbers whose tails cut the letters short, and still each gets a
// name of its own.
TEST(DosNames, ThousandsOfAlikeNamesGetAliasesOfTheirOwn) {
  std::vector<std::string> many;
  for (int i = 0; i < 30000; ++i) many.push_back("IMG_2024 picture " + std::to_string(i) + ".jpeg");
  std::sort(many.begin(), many.end());
  std::vector<std::string> got = dosname::assign_dos_names(many);
  std::vector<std::string> unique = got;
  std::sort(unique.begin(), unique.end());
  EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
  size_t long_numbers = 0;
  for (const std::string& name : got) {
    ASSERT_EQ(dosname::short_form(name), name);  // 8.3
    EXPECT_EQ(name.substr(0, 2), "IM") << name;
    EXPECT_EQ(name.substr(name.size() - 4), ".JPE") << name;
    if (name.find('~') <= 4) ++long_numbers;
  }
  EXPECT_GT(long_numbers, 0u) << "no number long enough to cut the letters";
}

// Aliases sorted read in the order of their long names' first four letters (names that
// share them sort by their hash).
TEST(DosNames, AliasesSortCloseToTheirNames) {
  std::vector<std::string> hosts = {"apple pie.txt",   "apricot jam.txt", "banana split.txt",
                                    "cherry tart.txt", "report-2026.txt", "zebra crossing"};
  std::vector<std::string> got = dosname::assign_dos_names(hosts);  // sorted already
  std::vector<std::string> by_alias = got;
  std::sort(by_alias.begin(), by_alias.end());
  EXPECT_EQ(by_alias, got);
}

TEST(DosNames, MaskTable) {
  struct {
    const char* mask;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "README.TXT", true},
      {"*.*", "MAKEFILE", true},
      {"*.*", "..", true},
      {"*.TXT", "README.TXT", true},
      {"*.txt", "README.TXT", true},
      {"*.TXT", "README.DOC", false},
      {"*", "MAKEFILE", true},
      {"*", "README.TXT", false},
      {"R?ADME.*", "README.TXT", true},
      {"README.T?", "README.TXT", false},
      {"FOO?", "FOO", true},
      {"*.TXT", ".", false},
      {"A*B.*", "AXXB.C", true},  // DOS ignores what follows "*" in a part
      {"*.", "MAKEFILE", true},
      {"*.", "A.B", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dosname::mask_matches(c.mask, c.name), c.match) << c.mask << " vs " << c.name;
}

}  // namespace
}  // namespace qv
