// Short names, aliases and DOS wildcard matching.
#include "host/dos_names.h"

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
      {{"longfilename.txt"}, {"LONGFI~1.TXT"}},
      {{"archive.tar.gz"}, {"ARCHIV~1.GZ"}},
      {{"my file.text"}, {"MYFILE~1.TEX"}},
      {{"caf\xc3\xa9.txt"}, {"CAF_~1.TXT"}},   // UTF-8: one "_" per character
      {{"bad\xff\xfe.txt"}, {"BAD__~1.TXT"}},  // not UTF-8: one "_" per byte
      {{"line\nbreak"}, {"LINE_B~1"}},
      {{".profile"}, {"PROFIL~1"}},
      {{"a+b.c"}, {"A_B~1.C"}},
      {{"nul.txt", "aux"}, {"NUL~1.TXT", "AUX~1"}},  // device names stay reachable
      {{"name."}, {"NAME~1"}},
      // Collisions: numbered in sorted order, and never over a real short name.
      {{"longname-a.txt", "longname-b.txt", "LONGNA~1.TXT"},
       {"LONGNA~2.TXT", "LONGNA~3.TXT", "LONGNA~1.TXT"}},
      {{"README.TXT", "readme.txt"}, {"README.TXT", "README~1.TXT"}},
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

TEST(DosNames, AliasesPastNine) {
  std::vector<std::string> hosts;
  for (int i = 0; i < 12; ++i) hosts.push_back("documentation" + std::to_string(100 + i) + ".txt");
  std::vector<std::string> got = dosname::assign_dos_names(hosts);
  EXPECT_EQ(got[0], "DOCUME~1.TXT");
  EXPECT_EQ(got[8], "DOCUME~9.TXT");
  EXPECT_EQ(got[9], "DOCUM~10.TXT");
  EXPECT_EQ(got[11], "DOCUM~12.TXT");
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
