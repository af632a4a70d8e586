// The mouse screens on the headless machine: the scroll speed dialog, the button
// exchange message, and the pointer screen's cells, clicks and the pointer shown.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "setup/setup_screens.h"
#include "setup_fixture.h"

namespace qv {
namespace {

struct MouseSetupTest : SetupTest {
  MouseSetupTest() {
    p.settings.normal_attr = 0x07;
    p.settings.pointer_attr = 0x4E;
    p.settings.pointer_char = 0x08;
    p.settings.mouse_scroll_speed = 80;
  }
  void fresh() {
    p.con = ConsoleState{};
    std::memset(m.video(), 0, kVideoBytes);
  }
  // The pointer cell as the terminal shows it over a cell word.
  uint16_t pointer_shown(uint16_t under = 0x0720) { return m.mouse().pointer_over(under); }
};

TEST_F(MouseSetupTest, ScrollSpeedDialog) {
  EXPECT_FALSE(run([&] { set_scroll_speed(p); }));
  EXPECT_EQ(m.char_at(10, 20), 0xC9);
  EXPECT_EQ(m.char_at(15, 60), 0xBC);
  EXPECT_EQ(text(11, 25, 32), "Enter mouse scroll speed (0-100)");
  EXPECT_EQ(text(14, 25, 11), "Set at:  80");
  EXPECT_EQ(m.attr_at(12, 33), 0x07);
  EXPECT_EQ(m.cursor_row, 12);
  EXPECT_EQ(m.cursor_col, 33);
  EXPECT_NE(m.cursor_start, 0x20);  // shown
}

TEST_F(MouseSetupTest, ScrollSpeedAnswers) {
  struct {
    const char* what;
    std::function<void()> script;
    uint8_t before, after;
    bool chime;
  } cases[] = {
      {"a speed", [&] { m.type("45\r"); }, 80, 45, false},
      {"above 100 is 100", [&] { m.type("250\r"); }, 80, 100, false},
      {"zero", [&] { m.type("0\r"); }, 80, 0, false},
      {"an empty line keeps it", [&] { m.type("\r"); }, 80, 80, false},
      {"Esc keeps it", [&] { m.type("7\x1b"); }, 80, 80, false},
      {"the right button keeps it", [&] { held_right_click(40, 12); }, 80, 80, false},
      {"not a number: low chime", [&] { m.type("4x\r"); }, 80, 80, true},
      {"only three characters are taken", [&] { m.type("1000\r"); }, 80, 100, false},
      {"a stored 255 is shown and can be mended", [&] { m.type("60\r"); }, 255, 60, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    m.tones.clear();
    p.settings.mouse_scroll_speed = c.before;
    std::vector<uint8_t> under = snapshot();
    c.script();
    EXPECT_TRUE(run([&] { set_scroll_speed(p); })) << m.dump();
    EXPECT_EQ(p.settings.mouse_scroll_speed, c.after);
    EXPECT_EQ(!m.tones.empty(), c.chime);
    EXPECT_EQ(snapshot(), under);
    EXPECT_EQ(m.cursor_start, 0x20);
  }
}

TEST_F(MouseSetupTest, StoredSpeedOf255StaysInsideTheFrame) {
  p.settings.mouse_scroll_speed = 255;
  EXPECT_FALSE(run([&] { set_scroll_speed(p); }));
  EXPECT_EQ(text(14, 25, 11), "Set at: 255");
  for (int row = 11; row <= 14; ++row) EXPECT_EQ(m.char_at(row, 60), 0xBA);
}

TEST_F(MouseSetupTest, ButtonExchangeTwice) {
  std::vector<std::string> shown;
  m.on_sleep = [&](int) {
    if (m.char_at(10, 25) == 0xC9 && m.char_at(14, 55) == 0xBC) shown.push_back(text(12, 27, 24));
  };
  std::vector<uint8_t> under = snapshot();
  uint64_t start = m.clock_ms();
  toggle_mouse_buttons(p);
  EXPECT_EQ(p.settings.mouse_swap, 1);
  EXPECT_GE(m.clock_ms() - start, 900u);
  EXPECT_EQ(snapshot(), under);  // no key needed; the window is gone
  toggle_mouse_buttons(p);
  EXPECT_EQ(p.settings.mouse_swap, 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), " MOUSE BUTTONS REVERSE  ");
  EXPECT_EQ(shown.back(), "MOUSE BUTTONS SET NORMAL");
  // Any odd value counts as exchanged.
  p.settings.mouse_swap = 0x80;
  toggle_mouse_buttons(p);
  EXPECT_EQ(p.settings.mouse_swap, 0);
}

struct PointerSetupTest : MouseSetupTest {
  bool screen() {
    return run([&] { pointer_setup(p); });
  }
};

TEST_F(PointerSetupTest, DrawsPaletteTableFramesAndText) {
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(2, 2, 53),
            "Set mouse pointer.  Right button exits.        \xBA"
            "EXIT\xBA");
  EXPECT_EQ(text(3, 2, 31), "Click on Attribute at right >>>");
  EXPECT_EQ(text(4, 2, 31), "or on character desired below \x19");
  EXPECT_EQ(text(6, 2, 20), "MOUSE POINTER >  \xBA\x08\xBA");
  EXPECT_EQ(m.attr_at(6, 20), 0x4E);
  EXPECT_EQ(text(5, 19, 3), "\xC9\xCD\xBB");
  EXPECT_EQ(text(7, 19, 3), "\xC8\xCD\xBC");
  EXPECT_EQ(text(1, 49, 6), "\xC9\xCD\xCD\xCD\xCD\xBB");
  EXPECT_EQ(text(3, 49, 6), "\xC8\xCD\xCD\xCD\xCD\xBC");
  for (int code = 0; code < 256; ++code) {
    int row = 8 + code / 16, col = (code % 16) * 2;
    ASSERT_EQ(m.char_at(row, col), code);
    ASSERT_EQ(m.attr_at(row, col), 0x07);
    ASSERT_EQ(m.char_at(row, col + 1), ' ');
  }
  EXPECT_EQ(m.char_at(16, 75), '*');
  EXPECT_EQ(m.attr_at(16, 75), 0xFF);
  EXPECT_EQ(m.attr_at(5, 63), 0x43);
  EXPECT_EQ(m.attr_at(24, 79), 0x07);
  // The whole screen is the pointer's, and it starts in the middle.
  EXPECT_EQ(p.mouse.range_x_max, 79 * 8);
  EXPECT_EQ(p.mouse.range_y_max, 24 * 8);
  EXPECT_EQ(pointer_shown(), 0x4E08);
}

TEST_F(PointerSetupTest, ClicksTable) {
  struct {
    int col, row;
    uint8_t attr, ch;
  } cases[] = {
      {63, 5, 0x43, 0x08},   // the palette
      {4, 9, 0x4E, 0x12},    // the character table
      {5, 9, 0x4E, ' '},     // between two table characters
      {0, 8, 0x4E, 0x00},    // the first code
      {30, 23, 0x4E, 0xFF},  // the last
      {4, 24, 0x4E, 0x08},   // below the table
      {63, 17, 0x4E, 0x08},  // below the palette
      {63, 0, 0x4E, 0x08},   // above it
      {76, 5, 0x4E, 0x08},   // right of it
      {40, 10, 0x4E, 0x08},  // between the two
      {10, 2, 0x4E, 0x08},   // the text
      {20, 6, 0x4E, 0x08},   // the preview cell itself
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    fresh();
    p.settings.pointer_attr = 0x4E;
    p.settings.pointer_char = 0x08;
    m.click(c.col, c.row, 0);
    m.key('x');         // another key: nothing
    m.click(51, 2, 0);  // EXIT
    EXPECT_TRUE(screen()) << m.dump();
    EXPECT_EQ(p.settings.pointer_attr, c.attr);
    EXPECT_EQ(p.settings.pointer_char, c.ch);
    // The pointer follows the record at once, and stays so after the screen closes.
    EXPECT_EQ(pointer_shown(), c.attr << 8 | c.ch);
  }
}

TEST_F(PointerSetupTest, PreviewFollowsEachClick) {
  m.click(4, 9, 0);
  m.click(61, 3, 0);
  EXPECT_FALSE(screen());
  EXPECT_EQ(m.char_at(6, 20), 0x12);
  EXPECT_EQ(m.attr_at(6, 20), 0x21);
  EXPECT_EQ(pointer_shown(), 0x2112);
}

TEST_F(PointerSetupTest, ClosingRestoresScreenMouseAndCursor) {
  struct {
    const char* what;
    std::function<void()> close;
  } closers[] = {
      {"EXIT", [&] { m.click(53, 2, 0); }},
      {"the right button", [&] { m.click(10, 10, 1); }},
      {"Esc", [&] { m.key(key::esc); }},
  };
  for (const auto& c : closers) {
    SCOPED_TRACE(c.what);
    fresh();
    for (int i = 0; i < kVideoBytes; i += 2) {
      m.video()[i] = static_cast<uint8_t>('A' + i % 26);
      m.video()[i + 1] = 0x1B;
    }
    std::vector<uint8_t> under = snapshot();
    mouse_set_range(p, 8, 624, 24, 192);
    p.mouse.mouse_x = 13 * 8;
    p.mouse.mouse_y = 5 * 8;
    mouse_set_position(p);
    p.con.cur_row = 4;
    p.con.cur_col = 9;
    m.key('x');  // the pointer's place is read before the script's moves
    c.close();
    EXPECT_TRUE(screen());
    EXPECT_EQ(snapshot(), under);
    EXPECT_EQ(p.con.cur_row, 4);
    EXPECT_EQ(p.con.cur_col, 9);
    EXPECT_EQ(p.mouse.range_x_min, 8);
    EXPECT_EQ(p.mouse.range_y_max, 192);
    uint16_t x = 0, y = 0, buttons = 0;
    m.mouse().position(x, y, buttons);
    EXPECT_EQ(x, 13 * 8);
    EXPECT_EQ(y, 5 * 8);
  }
}

// Pointer characters that are markup bytes elsewhere show as their glyphs in the preview
// and bend no text.
TEST_F(PointerSetupTest, MarkupBytesAsPointerCharacters) {
  for (uint8_t ch : {0x00, 0x01, 0x0D}) {
    SCOPED_TRACE(int(ch));
    fresh();
    p.settings.pointer_char = ch;
    p.settings.pointer_attr = 0x8F;  // blink bit and all
    EXPECT_FALSE(screen());
    EXPECT_EQ(m.char_at(6, 20), ch);
    EXPECT_EQ(m.attr_at(6, 20), 0x8F);
    EXPECT_EQ(text(6, 2, 18), "MOUSE POINTER >  \xBA");
    EXPECT_EQ(m.char_at(6, 21), 0xBA);
    EXPECT_EQ(text(7, 19, 3), "\xC8\xCD\xBC");
    EXPECT_EQ(pointer_shown(), 0x8F00 | ch);
  }
}

}  // namespace
}  // namespace qv
