// The help page, the key summaries and the info window on the headless machine.
#include <cstring>
#include <memory>
#include <string>

#include "console/screen.h"
#include "setup/help_keys.h"
#include "setup/help_texts.h"
#include "setup/setup_screens.h"
#include "setup_fixture.h"

namespace qv {
namespace {

// The cells from row, col hold exactly want.
::testing::AssertionResult shows(const HeadlessMachine& m, int row, int col,
                                 const std::string& want) {
  std::string got = m.text(row, col, static_cast<int>(want.size()));
  if (got == want) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << row << " col " << col << ": " << ::testing::PrintToString(got) << "\n"
         << m.dump();
}

struct HelpTest : SetupTest {
  HelpTest() {
    SettingsRecord& s = p.settings;
    s.normal_attr = 0x07;
    s.highlite_attr = 0x31;
    s.mark_attr = 0x4E;
    s.today_attr = 0x2A;
    p.con.menu_attr = 0x1F;
    detect_video(p);
  }
};

TEST_F(HelpTest, SummariesTheirHeadingsAndWidths) {
  struct {
    KeySummary which;
    int right;
    std::string heading;  // in the top border, letters highlighted
    int row;
    std::string line;
  } cases[] = {
      {KeySummary::alt_keys, 68, "ALT-KEYS\xCD", 16, "[Alt-F]    Toggle Cursor Flash \x0F"},
      {KeySummary::ctrl_keys, 68, "CTRL-KEYS\xCD", 16,
       "           characters < 32  Except Tabs Lf CR.   \x15"},
      {KeySummary::mouse_keys, 79,
       "MOUSE-KEYS\xFF"
       "F10=This\xFFscreen\xFF\xCD",
       20, "mouse and clicking the left button. Inside a menu the LEFT button"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    std::vector<uint8_t> before = snapshot();
    EXPECT_FALSE(run([&] { show_key_summary(p, c.which); }));
    EXPECT_EQ(m.char_at(10, 12), 0xC9);
    EXPECT_EQ(m.char_at(23, c.right), 0xBC);
    EXPECT_EQ(m.attr_at(23, c.right), 0x31);
    EXPECT_EQ(text(10, 14, static_cast<int>(c.heading.size())), c.heading);
    EXPECT_EQ(m.attr_at(10, 14), 0x31);
    EXPECT_EQ(m.attr_at(10, 15), 0x31);
    EXPECT_EQ(text(c.row, 14, static_cast<int>(c.line.size())), c.line);
    EXPECT_EQ(m.attr_at(c.row, 14), 0x1F);
    EXPECT_EQ(m.char_at(c.row, c.right), 0xBA) << m.dump();
    // Any key closes it; the pointer goes to the cursor's row, column 55.
    p.con = ConsoleState{};
    std::memcpy(m.video(), before.data(), before.size());
    p.con.cur_row = 7;
    m.key('x');
    EXPECT_TRUE(run([&] { show_key_summary(p, c.which); }));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(p.mouse.mouse_x, 55 * 8);
    EXPECT_EQ(p.mouse.mouse_y, 7 * 8);
  }
}

TEST_F(HelpTest, HelpPageCellsAndColours) {
  EXPECT_FALSE(run([&] { help_screen(p); }));
  EXPECT_EQ(m.char_at(0, 0), 0xC9);
  EXPECT_EQ(m.char_at(24, 79), 0xBC);
  EXPECT_TRUE(shows(m, 1, 2, "Use the cursor keys to move to the file you want to print."));
  EXPECT_TRUE(shows(m, 7, 2, "[Ctrl-A]\xCD\x10 Shows Ctrl-keys functions"));
  EXPECT_TRUE(shows(m, 10, 2, "[Page Dn]\x10 Display more Files if any."));
  EXPECT_TRUE(shows(m, 11, 2, "[ 0]\xCD\xCD\xCD\xCD\xCD\x10 Put you in Print\xFAMode0  normal"));
  EXPECT_TRUE(shows(m, 23, 2, "[Esc]\xCD\xCD\xCD\xCD\x10 Quit."));
  EXPECT_EQ(m.attr_at(5, 2), 0x07);
  // The strip, the legend in its colours and the function key panel on it.
  for (int row : {1, 12, 23}) {
    EXPECT_EQ(text(row, 60, 1), " ");
    EXPECT_EQ(m.attr_at(row, 60), 0x31);
    EXPECT_EQ(m.attr_at(row, 63), 0x31);
    EXPECT_EQ(m.attr_at(row, 64), 0x07);
  }
  EXPECT_TRUE(shows(m, 1, 65, "TODAY FILES  "));
  EXPECT_EQ(m.attr_at(2, 65), 0x2A);
  EXPECT_TRUE(shows(m, 5, 65, "in this color"));
  EXPECT_EQ(m.attr_at(5, 65), 0x31);
  EXPECT_TRUE(shows(m, 7, 65, "Tagged files "));
  EXPECT_EQ(m.attr_at(8, 77), 0x4E);
  EXPECT_TRUE(shows(m, 11, 61, "F1"));
  EXPECT_TRUE(shows(m, 11, 65, "Help"));
  EXPECT_TRUE(shows(m, 23, 61, "F10"));
  EXPECT_EQ(m.attr_at(23, 61), 0x31);
  EXPECT_TRUE(shows(m, 23, 65, "Mouse Help"));
  EXPECT_EQ(m.attr_at(23, 65), 0x07);
  EXPECT_TRUE(shows(m, 13, 65, "Select Margins"));
  EXPECT_EQ(m.char_at(13, 79), 0xBA);
}

// The panel pairs each function key with a name; the page's key map pairs the same key
// with the same name.
TEST_F(HelpTest, ThePanelNamesEachKeyAsThePagesMapDescribesIt) {
  EXPECT_FALSE(run([&] { help_screen(p); }));
  int described = 0;
  for (const KeyBinding<HelpPageAction>& b : help_page_key_map()) {
    if (!b.description) continue;
    ++described;
    std::string label = "F" + std::to_string(key::scan(b.key) - key::scan(key::f1) + 1);
    int panel_row = -1;
    for (int row = 11; row <= 23; row += 2) {
      if (text(row, 61, 4) == (label + "   ").substr(0, 4)) panel_row = row;
    }
    ASSERT_GE(panel_row, 0) << label << "\n" << m.dump();
    EXPECT_TRUE(shows(m, panel_row, 65, b.description)) << label;
  }
  EXPECT_EQ(described, kFunctionKeyLines);
}

TEST_F(HelpTest, HelpPageKeys) {
  // F1 and F8 keep it up; F9 shows the info window and comes back to the page.
  m.keys({key::f1, key::f8});
  EXPECT_FALSE(run([&] { help_screen(p); }));
  EXPECT_TRUE(shows(m, 1, 2, "Use the "));
  p.con = ConsoleState{};
  m.keys({key::f9});
  EXPECT_FALSE(run([&] { help_screen(p); }));
  EXPECT_TRUE(shows(m, 8, 9, "I N F O"));
  p.con = ConsoleState{};
  m.keys({key::f9, 'x'});
  EXPECT_FALSE(run([&] { help_screen(p); }));
  EXPECT_TRUE(shows(m, 8, 2, "[Alt-A]"));  // the page again where the info window stood
  // F10: the mouse summary, and then the page closes too.
  p.con = ConsoleState{};
  std::memset(m.video(), 0, kVideoBytes);
  m.keys({key::f10, 'x'});
  EXPECT_TRUE(run([&] { help_screen(p); }));
  EXPECT_NE(text(1, 2, 8), "Use the ");
  // A mouse button closes it.
  m.click(30, 5);
  EXPECT_TRUE(run([&] { help_screen(p); }));
}

// The deepest stacks of windows: the menu, the page, and the model list or the print
// options with their margins dialog, all fit the save area and close back in order.
TEST_F(HelpTest, ScreensFromThePageReturnToItOverTheMenu) {
  std::vector<uint8_t> before = snapshot();
  for (auto keys : {std::vector<uint16_t>{'h', key::f4, key::esc},
                    std::vector<uint16_t>{'h', key::f2, 'm', key::esc, key::esc, key::esc}}) {
    for (uint16_t k : keys) m.key(k);
    EXPECT_FALSE(run([&] { help_menu(p); }));
    EXPECT_TRUE(shows(m, 1, 2, "Use the cursor keys"));
    EXPECT_EQ(m.char_at(24, 79), 0xBC);
    // Again, then out of the page and the menu: the screen under them is back.
    p.con = ConsoleState{};
    std::memcpy(m.video(), before.data(), before.size());
    for (uint16_t k : keys) m.key(k);
    m.keys({'x', key::esc});
    EXPECT_TRUE(run([&] { help_menu(p); }));
    EXPECT_EQ(cells(5, 0, 23, 79),
              std::vector<uint8_t>(before.begin() + 5 * 160, before.begin() + 24 * 160));
    p.con = ConsoleState{};
  }
}

TEST_F(HelpTest, DosVersionAndVideoNames) {
  struct {
    uint8_t major, minor;
    const char* text;
  } versions[] = {
      {6, 22, " 6.22"}, {3, 10, " 3.10"}, {5, 0, " 5.00"}, {3, 30, " 3.30"}, {10, 5, "10.05"}};
  for (const auto& v : versions) {
    char out[6];
    dos_version_text(v.major, v.minor, out);
    EXPECT_STREQ(out, v.text);
  }
  EXPECT_STREQ(video_card_name(video_kind::vga), "VGA");
  EXPECT_STREQ(video_card_name(video_kind::hgc_plus), "HGCPlus");
  EXPECT_STREQ(video_card_name(0x42), "UNKNOWN");
}

TEST(InfoScreen, FollowsTheTerminal) {
  struct {
    DisplayKind kind;
    bool mouse;
    const char* card;
    const char* colour;
    bool vga_colour;
  } cases[] = {
      {DisplayKind::vga, true, "VGA", "Color", true},
      {DisplayKind::cga, false, "CGA", "Color", false},
      {DisplayKind::mda, true, "MDA", "Mono ", false},
  };
  for (const auto& c : cases) {
    test::OnHeadless<PrintCore> t(test::bare_machine(c.kind, c.mouse));
    HeadlessMachine& m = t.m;
    PrintCore& p = t.p;
    detect_video(p);
    p.session.config_path = "/home/ann/.config/quorvanix/quor6.cfg";
    p.session.dos_major = 6;
    p.session.dos_minor = 22;
    // Without waiting: nothing stays on the screen.
    std::vector<uint8_t> before = t.snapshot();
    EXPECT_EQ(info_screen(p, false), c.vga_colour);
    EXPECT_EQ(t.snapshot(), before);
    // Waiting: the lines.
    EXPECT_THROW(info_screen(p, true), ScriptEnd);
    EXPECT_EQ(m.text(8, 9, 7), "I N F O");
    EXPECT_TRUE(shows(m, 10, 9,
                      std::string("MOUSE:  ") + (c.mouse ? "yes" : "no ") +
                          "    DOS VERSION: 6.22        VIDEO CARD: " + c.card));
    EXPECT_EQ(m.text(11, 61, 5), c.colour);
    EXPECT_EQ(m.text(12, 9, 51), "Your *.CFG files are located in the following path.");
    EXPECT_EQ(m.text(13, 9, 28), "/home/ann/.config/quorvanix ");
    EXPECT_EQ(m.char_at(18, 73), 0xBC);
  }
}

TEST_F(HelpTest, InfoPathStaysInsideTheFrame) {
  p.session.config_path = "/" + std::string(100, 'd') + "/caf\xC3\xA9/quor6.cfg";
  EXPECT_FALSE(run([&] { info_screen(p, true); }));
  EXPECT_TRUE(shows(m, 13, 9, "..."));
  EXPECT_TRUE(shows(m, 13, 69, "caf\x82"));  // the last character on column 72, inside the frame
  EXPECT_EQ(m.char_at(13, 73), 0xBA);
}

}  // namespace
}  // namespace qv
