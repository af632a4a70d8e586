// The full-screen viewer: entering and leaving, row 24, the drawing rules, keys, the held
// mouse fields, the jump to the last full page, and files that cannot be viewed.
#include <sys/stat.h>

#include "console/pulldown.h"
#include "viewer_fixture.h"

namespace qv {
namespace {

// Runs the whole viewer on a headless machine: a test puts a name under the browser's cursor,
// queues keys or clicks, calls view() and reads the cells back. True from view() means that the
// script ran out with the viewer still open, so the screen stands as last drawn; false means that
// the viewer left by itself. The next view(), on_file() or on_name() closes a viewer left open,
// and each viewing starts at the top of the file. The settings and the viewer's state last for the
// whole test.
constexpr uint16_t kV = 0x2F76;

TEST_F(ViewerTest, LeavingRestoresTheWholeScreenAndCursor) {
  on_file("notes.txt", numbered(100));
  auto before = snapshot();
  // Moving first makes sure that the restored screen does not depend on what the viewer showed
  // last.
  m.keys({key::pgdn, key::end, key::esc});
  EXPECT_FALSE(view());
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(p.con.cur_row, 5);
  EXPECT_EQ(p.con.cur_col, 1);
  EXPECT_EQ(p.con.cur_attr, 0x4F);
  for (auto leave : {std::function<void()>([&] { m.click(40, 24, 1); }),
                     std::function<void()>([&] { m.click(20, 24); })}) {
    leave();
    EXPECT_FALSE(view()) << "right button, then the Esc field";
    EXPECT_EQ(snapshot(), before);
  }
}

TEST_F(ViewerTest, RowTwentyFourIsTheNameAndTheKeyBar) {
  p.settings.mark_attr = 0x5E;
  on_file("notes.txt", numbered(100));
  EXPECT_TRUE(view());
  std::string bar =
      " NOTES.TXT    437  [~Esc~~]  [~Page\xF9Up~] [\x18] [\x19] [~Page\xF9"
      "Dn~]    [~Home~] [~End~]";
  EXPECT_EQ(row(24), bar);
  for (int col = 0; col < 80; ++col) {
    bool name_or_tag = (col >= 1 && col <= 9) || (col >= 14 && col <= 17);
    uint8_t want = name_or_tag ? 0x5E : bar[col] == ' ' ? 0x1E : 0x31;
    if (col == 44) continue;  // the mouse pointer's cell
    EXPECT_EQ(m.attr_at(24, col), want) << col;
  }
}

// An alias tells nothing of the file: the name field shows the file's own name, a longer
// one as "..." and its tail, in columns 1 to 12.
TEST_F(ViewerTest, TheNameFieldShowsTheFileBehindAnAlias) {
  p.settings.mark_attr = 0x5E;
  const struct {
    const char* host;
    std::string shown;  // columns 1 to 13
  } cases[] = {
      {"report-january.txt", "...nuary.txt "},
      {"my notes.txt", "my notes.txt "},
      {"lower.txt", "LOWER.TXT    "},
  };
  for (const auto& c : cases) {
    disk.write(c.host, "text\n");
    FindRecord rec;
    ASSERT_EQ(p.dos().find_first(c.host[0] == 'l' ? "LOWER.TXT" : "*.TXT", 0, rec), 0);
    std::string alias = reinterpret_cast<const char*>(rec.name);
    on_name(alias);
    EXPECT_TRUE(view());
    EXPECT_EQ(m.text(24, 1, 13), c.shown) << c.host;
    EXPECT_EQ(m.attr_at(24, 1), 0x5E) << c.host;
    EXPECT_EQ(m.attr_at(24, c.shown.find_last_not_of(' ')), 0x5E) << c.host;
    unlink(disk.at(c.host).c_str());
  }
}

// "EMPTY FILE!" stays two seconds, unless a key ends it at once; only that key is taken.
TEST_F(ViewerTest, TheEmptyFileNoticeEndsAtAKey) {
  on_file("empty.txt", "");
  uint64_t start = m.clock_ms();
  EXPECT_FALSE(view());
  EXPECT_GE(m.clock_ms() - start, 2000u);
  on_file("empty.txt", "");
  m.keys({key::esc, 'y'});
  start = m.clock_ms();
  EXPECT_FALSE(view());
  EXPECT_LT(m.clock_ms() - start, 500u) << "the key waited for the pause";
  ASSERT_TRUE(m.key_waiting()) << "a key typed after it was lost";
  EXPECT_EQ(key::chr(m.read_key()), 'y');
}

TEST_F(ViewerTest, DrawingRules) {
  struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;  // the first rows, trimmed
    uint8_t filter = 0;
  } cases[] = {
      {"CR LF and LF alike", "one\r\ntwo\nthree", {"one", "two", "three"}},
      {"SUB skipped, text after it shown",
       "a\x1A"
       "b\nc",
       {"ab", "c"}},
      {"tab at column 5 and at column 8",
       "abcde\tX\nabcdefgh\tY",
       {"abcde   X", "abcdefgh        Y"}},
      {"backspace overwrites, and stops at column 0", "ab\bc\n\b\bxy", {"ac", "xy"}},
      {"bell shown without the filter", "a\x07z", {"a\x07z"}},
      {"bell hidden by the filter", "a\x07z", {"az"}, 1},
      {"every other byte as its glyph", "\x01\x7F\xB3\xFF", {"\x01\x7F\xB3\xFF"}},
  };
  for (const auto& c : cases) {
    p.settings.filter_on = c.filter;
    on_file("t.txt", c.bytes);
    EXPECT_TRUE(view());
    for (size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(trimmed(static_cast<int>(r)), c.rows[r]) << c.name;
    // The row under the last expected one must be blank, which catches a rule that adds a line or
    // wraps.
    EXPECT_EQ(trimmed(static_cast<int>(c.rows.size())), "") << c.name;
  }
}

// Each line is cut at column 80 instead of wrapping, and the tab and backspaces at column 300 must
// not touch the visible cells.
TEST_F(ViewerTest, LongLinesStayInsideTheTextArea) {
  std::string text;
  for (int i = 0; i < 30; ++i)
    text += std::string(300, static_cast<char>('a' + i % 26)) + "\t\b\b\n";
  on_file("wide.txt", std::string(20000, 'w') + "\n" + text);
  EXPECT_TRUE(view());
  EXPECT_EQ(row(0), std::string(80, 'w'));
  EXPECT_EQ(row(1), std::string(80, 'a'));
  // This is not the first line again: row 23 holds the 23rd of the 300-byte lines, whose letter is
  // 'a' + 22 = 'w'.
  EXPECT_EQ(row(23), std::string(80, 'w'));
  EXPECT_EQ(row(24).substr(0, 10), " WIDE.TXT ");
  m.keys({key::end});
  EXPECT_TRUE(view());
  EXPECT_EQ(row(22), std::string(80, 'd'));  // the 30th line
  EXPECT_EQ(trimmed(23), "");
  EXPECT_EQ(row(24).substr(0, 10), " WIDE.TXT ");
}

TEST_F(ViewerTest, EndOfLineMarksAndBoxViewHoldForTheNextViewing) {
  // Digits in the table make the replacement visible: the three box characters come out as entries
  // 0, 6 and 1. The \x11 after them is the end-of-line mark.
  for (int i = 0; i < 12; ++i) p.settings.box_table[i] = static_cast<uint8_t>('0' + i);
  on_file("box.txt", "\xDA\xC4\xBF\n");
  m.keys({kV, key::f2});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "061\x11");
  EXPECT_TRUE(view());  // the next viewing
  EXPECT_EQ(trimmed(0), "061\x11");
  m.keys({key::f1, 0x2F16 /* Ctrl-V */});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "\xDA\xC4\xBF");
}

// 23 lines and the empty one after them just fill the 24 rows. The reference's End would put L1 on
// top of such a file, so the viewer itself has to hold still here.
TEST_F(ViewerTest, FileThatFitsOneScreenDoesNotMove) {
  on_file("fits.txt", numbered(23));
  m.keys({key::pgdn, key::end, key::down});
  m.click(50, 24);
  m.click(75, 24);
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L0");
  EXPECT_EQ(trimmed(22), "L22");
  m.keys({kV});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L0\x11");
}

TEST_F(ViewerTest, EndShowsTheLastLines) {
  // The final line feed adds an empty 25th line, which takes row 23 and pushes L0 off the top.
  on_file("24.txt", numbered(24));
  m.keys({key::end});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L1");
  EXPECT_EQ(trimmed(22), "L23");
  EXPECT_EQ(trimmed(23), "");
  on_file("nolf.txt", numbered(100, false));
  m.keys({key::end});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L76");
  EXPECT_EQ(trimmed(23), "L99");
}

TEST_F(ViewerTest, PageDownNearTheEndJumpsToTheLastFullPage) {
  // 24 + 12 lines: the second page shows 12 line feeds and is replaced by the last page.
  on_file("36.txt", numbered(36));
  m.keys({key::pgdn});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L13");
  on_file("37.txt", numbered(37));
  m.keys({key::pgdn});
  EXPECT_TRUE(view());
  // 37 lines leave 13 for the second page, one more than in the file above, so this page stays as
  // it is.
  EXPECT_EQ(trimmed(0), "L24");
  EXPECT_EQ(trimmed(12), "L36");
  // At the end, Down and Page Down do nothing; Up works.
  m.keys({key::pgdn, key::down, key::pgdn, key::up});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L23");
}

TEST_F(ViewerTest, LineMovesAndHome) {
  on_file("100.txt", numbered(100));
  m.keys({key::down, key::down, key::up});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L1");
  EXPECT_EQ(trimmed(23), "L24");
  m.keys({key::pgdn, key::pgdn, key::pgup, key::home, key::up});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L0");
  // The low byte is the digit and the high byte the arrow's scan code. Up does nothing at the top,
  // so the one Down gives L1.
  m.keys({0x4838 /* keypad 8 with Num Lock */, 0x5032 /* keypad 2 */});
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L1");
}

TEST_F(ViewerTest, HeldDownArrowScrollsUntilTheEnd) {
  on_file("40.txt", numbered(40, false));
  // The top can go no further than 40 - 24 = 16, so 30 polls are more than enough and the rest
  // must change nothing.
  hold(46, 30);
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L16");
  EXPECT_EQ(trimmed(23), "L39");
  // Each step waited one scroll pause (4 hundredths at speed 80).
  EXPECT_GE(m.clock_ms(), 16u * 40u);
  // A new viewing starts at L0, so the down arrow has to bring L16 back before four steps up give
  // L12.
  hold(46, 30);
  hold(42, 3);  // then the up arrow: four polls with the button down
  EXPECT_TRUE(view());
  EXPECT_EQ(trimmed(0), "L12");
}

// The columns are those of the key bar: 50 Page Down, 35 Page Up, 75 End, 66 Home. Column 27 is a
// blank between fields and 5 lies in the name, so both do nothing.
TEST_F(ViewerTest, ClickFields) {
  on_file("100.txt", numbered(100));
  struct {
    int col;
    const char* top;
  } clicks[] = {{50, "L24"}, {35, "L0"}, {75, "L77"}, {66, "L0"}, {27, "L0"}, {5, "L0"}};
  for (const auto& c : clicks) {
    m.click(c.col, 24);
    EXPECT_TRUE(view());
    EXPECT_EQ(trimmed(0), c.top) << c.col;
  }
}

TEST_F(ViewerTest, FilesThatCannotBeViewed) {
  ASSERT_EQ(mkfifo(disk.at("PIPE").c_str(), 0600), 0);
  // Missing, a FIFO (which must never block), a directory, an empty cell.
  for (const char* name : {"missing.txt", "PIPE", "..", ""}) {
    on_name(name);
    // Taken after on_name, which itself writes into the cells.
    auto before = snapshot();
    EXPECT_FALSE(view()) << name;  // leaves at once, silently
    EXPECT_EQ(snapshot(), before) << name;
  }
  // Checked before the empty file, the one case here that sounds a tone and holds the screen
  // before leaving.
  EXPECT_TRUE(m.tones.empty());
  on_file("empty.txt", "");
  auto before = snapshot();
  EXPECT_FALSE(view());
  EXPECT_FALSE(m.tones.empty());
  EXPECT_GE(m.clock_ms(), 2000u);
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace qv
