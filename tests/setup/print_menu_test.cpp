// The Print pull-down: its screen, keys, clicks, the code switches and its results.
#include <cstring>

#include "console/pulldown.h"
#include "console/screen.h"
#include "setup/code_toggles.h"
#include "setup/print_menu.h"
#include "setup/setup_screens.h"
#include "setup_fixture.h"

namespace qv {
namespace {

constexpr uint16_t kAltP = 0x1900;
constexpr int kNothing = static_cast<int>(PrintChoice::nothing),
              kPrint = static_cast<int>(PrintChoice::print),
              kRedirect = static_cast<int>(PrintChoice::redirect);

struct PrintMenuTest : SetupTest {
  PrintMenuTest() {
    p.settings.normal_attr = 0x07;
    p.settings.highlite_attr = 0x31;
    p.con.menu_attr = 0x1F;
  }
  // Runs the menu; -1 when it was still open when the script ran out.
  // The choice as a number, -1 while the menu is still open; towards as it was left.
  int menu() {
    int result = -1;
    towards = 0xFF;
    run([&] {
      MenuExit<PrintChoice> e = print_menu(p);
      result = static_cast<int>(e.choice);
      towards = e.towards;
    });
    return result;
  }
  uint8_t towards = 0xFF;
  // The row the selection bar is on (the highlite colour at column 24), or -1.
  int bar_row() {
    int found = -1;
    for (int row = 5; row <= 22; ++row) {
      if (m.attr_at(row, 24) == p.settings.highlite_attr && m.attr_at(row, 63) == 0x31) {
        EXPECT_EQ(found, -1) << "two bars\n" << m.dump();
        found = row;
      }
    }
    return found;
  }
  void set_device_name(const std::string& name) {
    std::memset(p.settings.device_name + 2, 0, 41);
    std::memcpy(p.settings.device_name + 2, name.data(), name.size());
    p.settings.device_name[1] = static_cast<uint8_t>(name.size());
  }
};

TEST_F(PrintMenuTest, ShowsEveryKeyItsMapDescribes) {
  EXPECT_EQ(menu(), -1);
  EXPECT_GT(expect_described_keys_shown(print_menu_key_map(), 4, 23), 10);
}

TEST_F(PrintMenuTest, OpensWithItsItemsIndicatorsAndTab) {
  p.settings.header_off = 0;
  p.settings.box_mode = 1;
  p.settings.nlq_on = 1;
  p.settings.filter_on = 1;
  p.settings.print_mode = 2;
  EXPECT_EQ(menu(), -1);
  // The tab in the top border, with the device label in it.
  EXPECT_EQ(m.char_at(4, 23), 0xBA);
  EXPECT_EQ(text(4, 24, 7), " Lpt1  ");
  EXPECT_EQ(m.char_at(4, 31), 0xC8);
  EXPECT_EQ(m.char_at(4, 32), 0xCD);
  EXPECT_EQ(m.char_at(4, 64), 0xBB);
  EXPECT_EQ(m.char_at(23, 23), 0xC8);
  EXPECT_EQ(m.attr_at(4, 40), 0x07);
  EXPECT_EQ(m.attr_at(4, 25), 0x1F);
  // Items from column 25, every other row.
  EXPECT_EQ(text(6, 25, 20), "  [R]edirect to file");
  EXPECT_EQ(text(8, 25, 10), "  [P]rint ");
  EXPECT_EQ(text(12, 25, 38), "  [ 0] [ 1] [ 2] [ 3]    Changes Pmode");
  EXPECT_EQ(text(14, 25, 36), "  [Alt-P] Preview # of Printed Pages");
  EXPECT_EQ(text(22, 25, 17), "  [Esc]     Abort");
  EXPECT_EQ(m.attr_at(14, 30), 0x1F);
  // Indicators.
  EXPECT_EQ(text(10, 54, 5), " ON  ");
  EXPECT_EQ(text(18, 34, 25), "User Defined Box Graphics");
  EXPECT_EQ(text(23, 53, 10), "Filter ON ");
  EXPECT_EQ(m.attr_at(23, 53), 0x1F);
  EXPECT_EQ(text(5, 25, 4), "picA");
  EXPECT_EQ(text(5, 36, 3), "Nlq");
  EXPECT_EQ(text(5, 42, 8), "Compress");
  EXPECT_EQ(text(5, 52, 7), "Special");
  EXPECT_EQ(m.attr_at(5, 25), 0x07);  // off
  EXPECT_EQ(m.attr_at(5, 28), 0x31);  // the hot letter
  EXPECT_EQ(m.attr_at(5, 37), 0x31);  // NLQ is on
  EXPECT_EQ(m.attr_at(5, 43), 0x07);
  // The bar on Print, the current print mode's digits in normal colour.
  EXPECT_EQ(bar_row(), 8);
  EXPECT_EQ(m.attr_at(8, 23), 0x07);
  EXPECT_EQ(m.attr_at(8, 64), 0x07);
  EXPECT_EQ(m.attr_at(12, 38), 0x07);
  EXPECT_EQ(m.attr_at(12, 39), 0x07);
  EXPECT_EQ(m.attr_at(12, 33), 0x1F);
  EXPECT_EQ(m.attr_at(12, 40), 0x1F);
}

TEST_F(PrintMenuTest, ResultsAndSidewaysMoves) {
  struct Case {
    uint16_t key;
    int result;
    uint8_t towards;  // 0: closed in place
  };
  const Case cases[] = {
      {key::esc, kNothing, 0},       {0x1071 /* q */, kNothing, 0},
      {0x1372 /* r */, kRedirect, 0}, {0x1950 /* P */, kPrint, 0},
      {key::left, kNothing, menu_pos::view},       {key::right, kNothing, menu_pos::file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    auto screen = snapshot();
    m.key(c.key);
    EXPECT_EQ(menu(), c.result);
    EXPECT_EQ(towards, c.towards);
    EXPECT_EQ(snapshot(), screen);  // the screen under the menu is back
  }
  // The right button is Esc; clicks on the side frames are Left and Right.
  m.click(40, 10, 1);
  EXPECT_EQ(menu(), kNothing);
  EXPECT_EQ(towards, 0);
  m.click(23, 12);
  EXPECT_EQ(menu(), kNothing);
  EXPECT_EQ(towards, menu_pos::view);
  m.click(64, 5);
  EXPECT_EQ(menu(), kNothing);
  EXPECT_EQ(towards, menu_pos::file);
}

TEST_F(PrintMenuTest, ClosingPutsThePointerAndCursorBack) {
  m.mouse().set_position(10 * 8, 12 * 8);
  p.con.cur_row = 7;
  p.con.cur_col = 1;
  p.con.cur_attr = 0x6E;
  m.key(key::esc);
  EXPECT_EQ(menu(), kNothing);
  uint16_t x = 0, y = 0, buttons = 0;
  m.mouse().position(x, y, buttons);
  EXPECT_EQ(x, 10 * 8);
  EXPECT_EQ(y, 12 * 8);
  EXPECT_EQ(p.mouse.range_x_min, 8);  // the browser's range
  EXPECT_EQ(p.con.cur_row, 7);
  EXPECT_EQ(p.con.cur_col, 1);
  EXPECT_EQ(p.con.cur_attr, 0x6E);
}

TEST_F(PrintMenuTest, BarWrapsAndEnterRunsTheCurrentItem) {
  m.keys({key::up, key::up});  // Print -> Redirect -> Abort
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(bar_row(), 22);
  m.keys({key::up, key::up, key::down, key::enter});  // Abort -> Redirect, run it
  EXPECT_EQ(menu(), kRedirect);
  m.keys({key::up, key::up, key::enter});  // Abort
  EXPECT_EQ(menu(), kNothing);
  m.keys({key::down, key::down, key::down, key::down, key::down, key::down, key::down,
          key::down});  // Print down to Abort, then round to Redirect
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(bar_row(), 6);
}

TEST_F(PrintMenuTest, EnterOnThePmodeRowStepsTheModeAndWraps) {
  p.settings.print_mode = 3;
  m.keys({key::down, key::down, key::enter});
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(p.settings.print_mode, 0);
  EXPECT_EQ(bar_row(), 12);
  // The digits of the bar's row are in the bar colour, the current mode's in normal.
  EXPECT_EQ(m.attr_at(12, 28), 0x07);
  EXPECT_EQ(m.attr_at(12, 29), 0x07);
  EXPECT_EQ(m.attr_at(12, 33), 0x31);
  EXPECT_EQ(m.attr_at(12, 44), 0x31);
  m.keys({key::down, key::down, key::enter, key::enter});
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(p.settings.print_mode, 2);
  m.type("1");
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(p.settings.print_mode, 1);
  EXPECT_EQ(m.attr_at(12, 34), 0x07);
  EXPECT_EQ(m.attr_at(12, 29), 0x1F);
}

TEST_F(PrintMenuTest, DeviceLabelNamesTheNamedDeviceOrSaysSpec) {
  p.settings.output_device = 2;
  p.settings.current_device = 2;
  set_device_name("out.prn");
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(4, 25, 7), "out.prn");

  set_device_name(std::string(34, 'x'));
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(4, 25, 34), std::string(34, 'x'));

  set_device_name(std::string(35, 'y'));
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(4, 25, 5), "Spec ");

  p.settings.output_device = 1;
  p.settings.current_device = 1;
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(4, 25, 4), "Lpt2");
}

TEST_F(PrintMenuTest, CodeSwitchesExcludeEachOther) {
  struct Case {
    const char* name;
    uint8_t pica, nlq, compress, special;
    CodeSwitch which;
    uint8_t want_pica, want_nlq, want_compress, want_special;
    bool compress_changed;
  };
  const Case cases[] = {
      {"pica on, compress off", 0, 0, 1, 0, CodeSwitch::pica, 1, 0, 0, 0, true},
      {"pica on, nlq off", 0, 1, 0, 1, CodeSwitch::pica, 1, 0, 0, 1, false},
      {"pica off", 1, 0, 0, 0, CodeSwitch::pica, 0, 0, 0, 0, false},
      {"nlq on, compress off first", 1, 0, 1, 0, CodeSwitch::nlq, 1, 1, 0, 0, true},
      {"nlq on, pica off", 1, 0, 0, 0, CodeSwitch::nlq, 0, 1, 0, 0, false},
      {"compress on, pica off first", 1, 1, 0, 0, CodeSwitch::compress, 0, 1, 1, 0, true},
      {"compress on, nlq off", 0, 1, 0, 0, CodeSwitch::compress, 0, 0, 1, 0, true},
      {"compress off", 0, 0, 1, 0, CodeSwitch::compress, 0, 0, 0, 0, true},
      {"special alone", 1, 0, 0, 0, CodeSwitch::special, 1, 0, 0, 1, false},
      {"special off", 0, 1, 0, 1, CodeSwitch::special, 0, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsRecord s = default_record();
    s.pica_on = c.pica;
    s.nlq_on = c.nlq;
    s.compress_on = c.compress;
    s.special_on = c.special;
    EXPECT_EQ(toggle_code_switch(s, c.which), c.compress_changed);
    EXPECT_EQ(s.pica_on, c.want_pica);
    EXPECT_EQ(s.nlq_on, c.want_nlq);
    EXPECT_EQ(s.compress_on, c.want_compress);
    EXPECT_EQ(s.special_on, c.want_special);
  }
}

TEST_F(PrintMenuTest, CodeKeysRedrawTheIndicators) {
  p.settings.compress_on = 1;
  m.type("a");  // Pica on, Compress off
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(p.settings.pica_on, 1);
  EXPECT_EQ(p.settings.compress_on, 0);
  EXPECT_EQ(m.attr_at(5, 25), 0x31);
  EXPECT_EQ(m.attr_at(5, 42), 0x31);  // Compress's hot letter
  EXPECT_EQ(m.attr_at(5, 44), 0x07);
  m.type("S");
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(p.settings.special_on, 1);
  EXPECT_EQ(p.settings.pica_on, 1);
  EXPECT_EQ(m.attr_at(5, 53), 0x31);
}

TEST_F(PrintMenuTest, ClicksOnRowFiveToggleTheCodeUnderThePointer) {
  // Between two indicators: nothing changes, but Redirect becomes current.
  auto before = p.settings;
  m.click(30, 5);
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(0, std::memcmp(before.bytes(), p.settings.bytes(), kSettingsSize));
  EXPECT_EQ(bar_row(), 6);

  const struct {
    int col;
    uint8_t SettingsRecord::*field;
  } cases[] = {{25, &SettingsRecord::pica_on},     {28, &SettingsRecord::pica_on},
               {36, &SettingsRecord::nlq_on},      {38, &SettingsRecord::nlq_on},
               {42, &SettingsRecord::compress_on}, {48, &SettingsRecord::compress_on},
               {52, &SettingsRecord::special_on},  {58, &SettingsRecord::special_on}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.col);
    p.settings.pica_on = p.settings.nlq_on = p.settings.compress_on = p.settings.special_on = 0;
    m.click(c.col, 5);
    EXPECT_EQ(menu(), -1);
    EXPECT_EQ(p.settings.*c.field, 1);
    EXPECT_EQ(
        p.settings.pica_on + p.settings.nlq_on + p.settings.compress_on + p.settings.special_on, 1);
  }
  p.settings.special_on = 0;
  m.click(59, 5);
  m.click(35, 5);
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(0, std::memcmp(before.bytes(), p.settings.bytes(), kSettingsSize));
}

TEST_F(PrintMenuTest, ClicksOnItemRowsRunTheItemAndOddRowsAreIgnored) {
  m.click(40, 9);
  m.click(40, 21);
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(bar_row(), 8);
  m.click(40, 7);  // rows 5 to 7 are Redirect's
  EXPECT_EQ(menu(), kRedirect);
  m.click(40, 8);
  EXPECT_EQ(menu(), kPrint);
  m.click(40, 22);
  EXPECT_EQ(menu(), kNothing);
  p.settings.header_off = 1;
  m.click(30, 10);
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(p.settings.header_off, 0);
  EXPECT_EQ(bar_row(), 10);
  EXPECT_EQ(text(10, 54, 5), " ON  ");
  EXPECT_EQ(m.attr_at(10, 55), 0x31);
  m.click(30, 18);
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(p.settings.box_mode, 1);
  EXPECT_EQ(text(18, 34, 25), "User Defined Box Graphics");
  EXPECT_EQ(m.attr_at(18, 40), 0x31);
  m.type("b");  // the bar is still on Box
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(18, 34, 25), "IBM Box Graphics         ");
  EXPECT_EQ(m.attr_at(18, 40), 0x1F);  // a new menu: the bar is on Print again
}

TEST_F(PrintMenuTest, PreviewLeavesTheMenuAsItWas) {
  p.settings.print_mode = 2;
  m.keys({key::down, key::down});  // the bar on the Pmode row
  EXPECT_EQ(menu(), -1);
  auto screen = snapshot();
  m.keys({key::down, key::down, kAltP, key::space});  // a key closes the page counts
  EXPECT_EQ(menu(), -1);
  auto after_preview = snapshot();
  m.keys({key::down, key::down});
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(snapshot(), screen);
  EXPECT_EQ(after_preview, screen);
  EXPECT_EQ(p.settings.print_mode, 2);
  EXPECT_EQ(bar_row(), 12);
}

TEST_F(PrintMenuTest, FormFeedPausesWithTheHighChimeAndKeepsTheMenuOpen) {
  EXPECT_EQ(menu(), -1);
  auto screen = snapshot();
  uint64_t start = m.clock_ms();
  m.type("f");
  EXPECT_EQ(menu(), -1);
  ASSERT_GE(m.tones.size(), 2u);
  EXPECT_EQ(m.tones[0], 1323648 / 523);  // the high chime
  EXPECT_GE(m.clock_ms() - start, 900u);
  EXPECT_EQ(snapshot(), screen);  // the message window is gone, the menu is as it was
}

TEST_F(PrintMenuTest, SettingsShowOnTheBrowserBarsWhileTheMenuStaysWhole) {
  p.settings.compress_left_margin = 7;
  p.settings.compress_right_margin = 120;
  EXPECT_EQ(menu(), -1);
  auto menu_cells = [&] {
    std::string cells;
    for (int row = 4; row <= 23; ++row) cells += text(row, 23, 42);
    return cells;
  };
  std::string before = menu_cells();
  m.type("c");  // Compress on: the menu bar shows the compress margins
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(3, 3, 11), " 7  R:  120");
  EXPECT_EQ(m.attr_at(3, 4), 0x31);
  m.type("h2");
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(24, 12, 1), "2");
  EXPECT_EQ(text(24, 22, 5), p.settings.header_off ? " OFF " : " ON  ");
  EXPECT_EQ(p.settings.header_off, 0);
  m.type("b");
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(24, 43, 25), "User Defined Box Graphics");
  // The menu's own cells, its top border included, are untouched by those redraws.
  m.type("hbc");
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(p.settings.compress_on, 0);
  p.settings.print_mode = 0;
  m.type("0");
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(menu_cells(), before);
}

// In a subdirectory the browser's cursor often stands on the first cell, under the root
// label; redrawing the status line and the margins must leave that cell's colours alone.
TEST_F(PrintMenuTest, BarRedrawsLeaveTheFileListAlone) {
  p.browser.first_page_shown = true;  // the working directory is not a root
  p.con.cur_row = 5;
  p.con.cur_col = 1;
  locate(p);
  p.con.cur_attr = p.settings.cursor_attr;
  put_string(p, ".           ");
  put_string(p, "\xB4");
  p.con.cur_attr = p.settings.normal_attr;
  put_string_at(p, 6, 1, "A.TXT       \xB3");
  auto list = [&] { return cells(5, 0, 23, 79); };
  EXPECT_EQ(menu(), -1);
  auto before = list();
  m.type("h2bc");
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(24, 12, 1), "2");  // the status line did change
  EXPECT_EQ(m.attr_at(3, 4), 0x31);  // and so did the margin figures
  // Only the menu's own cells differ (its indicators); the list beside it does not.
  auto after = list();
  for (int row = 5; row <= 23; ++row) {
    for (int col = 0; col < 80; ++col) {
      if (col >= 23 && col <= 64) continue;
      size_t i = static_cast<size_t>(((row - 5) * 80 + col) * 2);
      ASSERT_EQ(after[i], before[i]) << "row " << row << " col " << col;
      ASSERT_EQ(after[i + 1], before[i + 1]) << "row " << row << " col " << col;
    }
  }
  EXPECT_EQ(m.attr_at(5, 1), p.settings.cursor_attr);
}

TEST_F(PrintMenuTest, MarginsOpenThePrintOptionsAndComeBack) {
  EXPECT_EQ(menu(), -1);
  auto menu_window = cells(4, 23, 23, 64);
  m.type("m");
  m.keys({key::esc, key::f2, key::esc});
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(cells(4, 23, 23, 64), menu_window);
  EXPECT_EQ(p.mouse.range_x_min, 23 * 8);
  EXPECT_EQ(p.mouse.range_y_min, 5 * 8);
  EXPECT_EQ(p.mouse.range_y_max, 22 * 8);
  m.key(key::esc);
  EXPECT_EQ(menu(), kNothing);
  EXPECT_EQ(p.mouse.range_y_min, 3 * 8);  // the browser's range again
  m.key(key::f2);
  EXPECT_EQ(menu(), -1);
  EXPECT_EQ(text(10, 17, 18), "[C]ompress Marg.L:");
}

}  // namespace
}  // namespace qv
