// The viewer on UTF-8 files: characters in their cells, U to switch to code page 437 and
// back, the encoding on row 24, and the characters kept when the screen is restored.
#include "console/window.h"
#include "host/utf8_text.h"
#include "viewer_fixture.h"

namespace qv {
namespace {

constexpr uint16_t kU = 0x1675, kLowerU = 0x1655;

std::string shown(const HeadlessMachine& m, int r) {
  std::string s = m.shown_text(r, 0, 80);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

const std::string kText =
    "Caf\u00e9 cr\u00e8me \u2014 na\u00efve\n"
    "\u250c\u2500\u2500\u2510 \u0416\u0438\u0432 \u4e2d\u6587! e\u0301 x\u0301y\n"
    "bad:\x80\xC3z \xED\xA0\x80 end\n"
    "\u4e2d\tA\n";

// The text holds invalid bytes: automatic would take it as code page 437.
TEST_F(ViewerTest, Utf8ShowsItsCharactersOneCellEachTwoForWideOnes) {
  p.job.encoding = TextEncoding::utf8;
  on_file("u.txt", kText);
  EXPECT_TRUE(view());
  EXPECT_EQ(shown(m, 0), "Caf\u00e9 cr\u00e8me \u2014 na\u00efve");
  // Composed where Unicode has the character; a mark without one is not shown.
  EXPECT_EQ(shown(m, 1), "\u250c\u2500\u2500\u2510 \u0416\u0438\u0432 \u4e2d\u6587! \u00e9 xy");
  EXPECT_EQ(shown(m, 2), "bad:\uFFFD\uFFFDz \uFFFD\uFFFD\uFFFD end");
  EXPECT_EQ(shown(m, 3), "\u4e2d      A");  // the tab stop counts the wide character's two cells
  // Code page 437 characters keep their bytes: é is 82h, the corner DAh.
  EXPECT_EQ(m.char_at(0, 3), 0x82);
  EXPECT_EQ(m.char_at(1, 0), 0xDA);
  EXPECT_EQ(m.char_at(1, 13), '!');  // CJK: two cells each
  EXPECT_EQ(m.text(24, 14, 4), "UTF8");
}

TEST_F(ViewerTest, USwitchesBetweenUtf8AndCodePage437) {
  p.job.encoding = TextEncoding::utf8;
  on_file("u.txt", kText);
  m.keys({kU});
  EXPECT_TRUE(view());
  EXPECT_EQ(m.text(24, 14, 4), "437 ");
  EXPECT_EQ(m.text(0, 0, 6), "Caf\xC3\xA9 ");  // the bytes as code page 437 glyphs
  m.keys({kU, kLowerU});
  EXPECT_TRUE(view());
  EXPECT_EQ(m.text(24, 14, 4), "UTF8");
  EXPECT_EQ(shown(m, 0), "Caf\u00e9 cr\u00e8me \u2014 na\u00efve");
}

// A UTF-8 file whose characters code page 437 has views as its code page 437 copy.
TEST_F(ViewerTest, Utf8ViewsAsItsCodePage437Transcoding) {
  std::string cp437 = "Caf\x82 \xDA\xC4\xBF \xE0\xE1\xE2\n\xB3 x \xB3\n\xC0\xC4\xD9 \x9C\x9D\n";
  std::string utf8 =
      "\xEF\xBB\xBF" "Caf\u00e9 \u250c\u2500\u2510 \u03b1\u00df\u0393\n\u2502 x \u2502\n"
      "\u2514\u2500\u2518 \u00a3\u00a5\n";
  on_file("a.txt", cp437);
  EXPECT_TRUE(view());
  std::vector<uint8_t> want = snapshot();
  on_file("a.txt", utf8);
  EXPECT_TRUE(view());
  std::vector<uint8_t> got = snapshot();
  for (int r = 0; r < 24; ++r)
    for (int c = 0; c < 80; ++c) EXPECT_EQ(got[(r * 80 + c) * 2], want[(r * 80 + c) * 2]) << r << "," << c;
}

TEST_F(ViewerTest, AWideCharacterAtTheLastColumnIsCutByTheEdge) {
  on_file("w.txt", std::string(79, 'a') + "\u4e2d\nnext\n");
  EXPECT_TRUE(view());
  EXPECT_EQ(m.char_at(0, 79), ' ');
  EXPECT_EQ(shown(m, 1), "next");
}

TEST_F(ViewerTest, CharactersComeBackWithTheScreenAndLeaveWithTheViewer) {
  p.job.encoding = TextEncoding::utf8;
  on_file("u.txt", kText);
  auto before = snapshot();
  EXPECT_TRUE(view());
  std::string row1 = shown(m, 1);
  // A window over the text, closed again: the characters under it are back.
  set_window(p, 0, 0, 3, 40);
  ASSERT_TRUE(open_window(p));
  clear_window(p);
  EXPECT_NE(shown(m, 1), row1);
  close_window(p);
  EXPECT_EQ(shown(m, 1), row1);
  // Leaving: the list as it was, no character of the file left behind.
  m.keys({key::esc});
  unstrand();
  on_name("u.txt");
  m.keys({key::esc});
  EXPECT_FALSE(view());
  EXPECT_EQ(snapshot(), before);
  for (int i = 0; i < kScreenCells; ++i) ASSERT_EQ(m.cell_chars()[i], 0u) << i;
}

}  // namespace
}  // namespace qv
