// Search over the file window against a plain search of the whole file: matches inside a
// window, across the edge of two windows, in either case, forward and backward; a search
// that can be stopped, and one that leaves the window's end mark as it was.
#include "viewer/view_find.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <string>

#include "viewed_file.h"

namespace qv {
namespace {

std::string folded(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return s;
}

// The reference: the first match at or after from, the last one ending by before.
std::optional<uint64_t> first_match(const std::string& file, const std::string& text, uint64_t from) {
  size_t at = folded(file).find(folded(text), from);
  return at == std::string::npos ? std::nullopt : std::optional<uint64_t>(at);
}
std::optional<uint64_t> last_match(const std::string& file, const std::string& text, uint64_t before) {
  if (before < text.size()) return std::nullopt;
  size_t at = folded(file).rfind(folded(text), before - text.size());
  return at == std::string::npos ? std::nullopt : std::optional<uint64_t>(at);
}

FindText text_of(const std::string& s) {
  return find_text(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int>(s.size()));
}

std::optional<uint64_t> forward(Viewed& v, const std::string& text, uint64_t from) {
  uint64_t at = 0;
  FindResult r = find_forward(v.w, text_of(text), from, nullptr, at);
  return r == FindResult::found ? std::optional<uint64_t>(at) : std::nullopt;
}
std::optional<uint64_t> backward(Viewed& v, const std::string& text, uint64_t before) {
  uint64_t at = 0;
  FindResult r = find_backward(v.w, text_of(text), before, nullptr, at);
  return r == FindResult::found ? std::optional<uint64_t>(at) : std::nullopt;
}

// A file of words whose matches fall on and around the window's half edges.
std::string file_with_edges() {
  std::string s(4 * kViewHalf + 300, '.');
  for (size_t i = 0; i < s.size(); i += 61) s[i] = '\n';
  for (uint64_t edge : {kViewHalf, 2 * kViewHalf, 3 * kViewHalf}) {
    s.replace(edge - 1000, 6, "NeeDLe");
    s.replace(edge - 6, 6, "neEdle");  // ends at the edge
    s.replace(edge + 1, 6, "NEEDLE");  // starts just after it
  }
  s.replace(2 * kViewHalf + 700 - 3, 6, "needle");  // across an edge between the two
  s.replace(kViewHalf - 2, 6, "needle");  // across the first edge
  s.replace(s.size() - 6, 6, "needle");    // the very end
  return s;
}

TEST(ViewFind, AgreesWithAPlainSearchEverywhere) {
  const std::string file = file_with_edges();
  Viewed v(file);
  for (const std::string text : {"needle", "n", "E", "le.", "..\n.", "needles"}) {
    for (uint64_t from = 0; from <= file.size(); from += 97) {
      EXPECT_EQ(forward(v, text, from), first_match(file, text, from)) << text << " from " << from;
      EXPECT_EQ(backward(v, text, from), last_match(file, text, from)) << text << " before " << from;
    }
  }
}

TEST(ViewFind, RandomFilesAndTexts) {
  std::mt19937 rng(19);
  for (int round = 0; round < 30; ++round) {
    std::string file(std::uniform_int_distribution<int>(0, 3 * kViewBufferSize)(rng), 'a');
    for (char& c : file) c = "abAB\n"[rng() % 5];
    Viewed v(file);
    std::string text(1 + rng() % 5, 'a');
    for (char& c : text) c = "abAB"[rng() % 4];
    for (int i = 0; i < 40; ++i) {
      uint64_t from = file.empty() ? 0 : rng() % (file.size() + 1);
      ASSERT_EQ(forward(v, text, from), first_match(file, text, from)) << round << " " << text;
      ASSERT_EQ(backward(v, text, from), last_match(file, text, from)) << round << " " << text;
    }
  }
}

TEST(ViewFind, BytesBeyondAsciiMatchExactly) {
  // "Café" in UTF-8 and code page 437: only ASCII letters fold.
  const std::string file = "CAF\xC3\x89 caf\xC3\xA9 caf\x82\n";
  Viewed v(file);
  EXPECT_EQ(forward(v, "caf\xC3\xA9", 0), std::optional<uint64_t>(6));
  EXPECT_EQ(forward(v, "CAF\x82", 0), std::optional<uint64_t>(12));
  EXPECT_EQ(forward(v, "", 0), std::nullopt);
}

TEST(ViewFind, AStopEndsALongSearchAndTheEndMarkStays) {
  const std::string file(8 * kFindCheckBytes, 'x');
  Viewed v(file);
  int asked = 0;
  uint64_t at = 0;
  FindText t = text_of("needle");
  EXPECT_EQ(find_forward(v.w, t, 0, [&] { return ++asked == 2; }, at), FindResult::stopped);
  EXPECT_EQ(asked, 2);
  asked = 0;
  EXPECT_EQ(find_backward(v.w, t, file.size(), [&] { return ++asked == 3; }, at),
            FindResult::stopped);
  EXPECT_EQ(asked, 3);
  // Reading to the end of the file for nothing is not a move to the end.
  EXPECT_EQ(find_forward(v.w, t, 0, [] { return false; }, at), FindResult::none);
  EXPECT_EQ(v.w.at_end, view_at_end::no);
}

}  // namespace
}  // namespace qv
