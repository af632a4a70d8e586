// Search in the viewer: / asks on row 24, the line found goes on top with the match
// highlighted, n and N go on and back, no match chimes low and moves nothing, Esc stops a
// long search, and the text asked last holds for the next viewing.
#include <string>

#include "support/screen_fixture.h"
#include "viewer_fixture.h"

namespace qv {
namespace {

struct ViewerSearchTest : ViewerTest {
  // The keys of / text Enter.
  void ask(const std::string& text) {
    m.key('/');
    for (char c : text) m.key(static_cast<uint8_t>(c));
    m.key(key::enter);
  }
  bool low_chime() const { return test::sounded(m, test::kLowChime); }
  // The colours of a row's first cells, h for highlighted and . for the text's own.
  std::string marks(int row, int count) const {
    std::string s;
    for (int col = 0; col < count; ++col) s += m.attr_at(row, col) == 0x31 ? 'h' : '.';
    return s;
  }
};

TEST_F(ViewerSearchTest, FindsOnAndBackInEitherCase) {
  on_file("100.txt", numbered(100));
  // Each row is one viewing from the file's start.
  struct Step {
    std::vector<uint16_t> after;  // the keys after / l7 Enter
    const char* top;
    bool chime;
  } steps[] = {
      {{}, "L7", false},
      {{'n'}, "L70", false},
      {{'n', 'n', 'n'}, "L72", false},
      {{'n', 'n', 'N'}, "L70", false},
      {{'n', 'N', 'N'}, "L7", true},  // nothing before L7: it stays
      {{'n', key::home, 'n'}, "L7", false},   // from the top line when the match is off the page
      {{'n', key::down, 'N'}, "L70", false},  // back from the top line when it scrolled off
  };
  for (const Step& s : steps) {
    m.tones.clear();
    ask("l7");
    for (uint16_t k : s.after) m.key(k);
    ASSERT_TRUE(view());
    EXPECT_EQ(trimmed(0), s.top);
    EXPECT_EQ(marks(0, 4), "hh..") << s.top;
    EXPECT_EQ(low_chime(), s.chime) << s.top;
  }
}

TEST_F(ViewerSearchTest, AMatchNearTheEndShowsOnTheLastFullPage) {
  on_file("100.txt", numbered(100));
  ask("L99");
  ASSERT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L77");
  EXPECT_EQ(trimmed(22), "L99");
  EXPECT_EQ(marks(22, 4), "hhh.");
  EXPECT_EQ(marks(21, 4), "....");
  // Row 24 is the bar again.
  EXPECT_TRUE(test::text_at(m, 24, 19, "[~Esc~~]"));
}

TEST_F(ViewerSearchTest, NoMatchChimesAndLeavesTheWindowWhereItWas) {
  on_file("100.txt", numbered(100));
  m.keys({key::down, key::down});
  ASSERT_TRUE(view());
  std::vector<uint8_t> before = snapshot();
  m.keys({key::down, key::down});
  ask("L100");
  ASSERT_TRUE(view());
  EXPECT_TRUE(low_chime());
  EXPECT_EQ(snapshot(), before);
  // Down still moves: reading to the end for nothing is no move to the end.
  m.keys({key::down, key::down});
  ask("L100");
  m.key(key::down);
  ASSERT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L3");
}

TEST_F(ViewerSearchTest, AnEmptyOrCancelledQuestionChangesNothing) {
  on_file("100.txt", numbered(100));
  m.key(key::pgdn);
  ASSERT_TRUE(view());
  std::vector<uint8_t> before = snapshot();
  m.tones.clear();
  for (auto keys : {std::function<void()>([&] { m.keys({'/', 'L', '1', key::esc}); }),
                    std::function<void()>([&] { ask(""); })}) {
    m.key(key::pgdn);
    keys();
    ASSERT_TRUE(view());
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(m.tones.empty());
  }
}

TEST_F(ViewerSearchTest, EscStopsALongSearchAndTheViewerStays) {
  std::string big(80 * 40000, 'x');
  for (size_t i = 79; i < big.size(); i += 80) big[i] = '\n';
  big += "needle\n";
  on_file("big.txt", big);
  ask("needle");
  m.key(key::esc);  // typed while the search runs
  ASSERT_TRUE(view());  // still viewing: the Esc stopped the search, not the viewer
  EXPECT_EQ(trimmed(0), std::string(79, 'x'));
  EXPECT_FALSE(low_chime());
  ask("needle");
  ASSERT_TRUE(view());
  EXPECT_EQ(trimmed(22), "needle");
}

TEST_F(ViewerSearchTest, TheLastTextHoldsForTheNextViewingAndOneScreenFilesMarkOnly) {
  on_file("a.txt", "one\ntwo fish\nred fish\n");
  ask("FISH");
  ASSERT_TRUE(view());
  EXPECT_EQ(trimmed(0), "one");  // a file on one screen does not move
  EXPECT_EQ(m.attr_at(1, 4), 0x31);
  EXPECT_EQ(m.attr_at(2, 4), 0x07);
  ask("FISH");
  m.key('n');
  ASSERT_TRUE(view());
  EXPECT_EQ(m.attr_at(1, 4), 0x07);
  EXPECT_EQ(m.attr_at(2, 4), 0x31);
  m.key(key::esc);
  EXPECT_FALSE(view());
  on_file("b.txt", numbered(30) + "fish\n");
  m.key('n');
  ASSERT_TRUE(view());
  EXPECT_EQ(trimmed(22), "fish");
  EXPECT_EQ(marks(22, 5), "hhhh.");
}

}  // namespace
}  // namespace qv
