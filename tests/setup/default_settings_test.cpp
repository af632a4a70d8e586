// The default settings screen on the headless machine: its cells and colours, every key
// and click, the copy date's caution, and odd records drawn inside the frame.
#include "setup/default_settings.h"

#include <cstring>

#include "console/window.h"
#include "setup/settings_rules.h"
#include "setup_fixture.h"

namespace qv {
namespace {

struct DefaultSettingsTest : SetupTest {
  DefaultSettingsTest() {
    p.settings.normal_attr = 0x07;
    p.settings.highlite_attr = 0x31;
    p.settings.cursor_attr = 0x4F;
    p.con.menu_attr = 0x1F;
  }
  // Runs the screen; true when it closed before the script ran out.
  bool screen() {
    return run([&] { default_settings(p, setup); });
  }
  // After a run that stopped with the screen up: a blank screen and no windows.
  void fresh() {
    p.con = ConsoleState{};
    std::memset(m.video(), 0, kVideoBytes);
  }
  void set_device_name(const std::string& name) {
    std::memset(p.settings.device_name + 2, 0, 41);
    std::memcpy(p.settings.device_name + 2, name.data(), name.size());
    p.settings.device_name[1] = static_cast<uint8_t>(name.size());
    p.settings.output_device = 2;
  }
};

// A described key's label shows where its letter is clicked, and the key and the click
// ask for the same.
TEST_F(DefaultSettingsTest, EveryDescribedKeyLabelsTheCellItsClickActsOn) {
  EXPECT_FALSE(screen());
  EXPECT_EQ(expect_described_keys_shown(settings_key_map(), 7, 18), 13);
  for (const KeyBinding<SettingsAction>& b : settings_key_map()) {
    if (!b.description) continue;
    std::string label = b.description;
    int found = 0;
    for (int row = 8; row <= 17; ++row) {
      std::string line = m.row_text(row);
      size_t at = line.find(label);
      if (at == std::string::npos) continue;
      ++found;
      int col = static_cast<int>(at + label.find(static_cast<char>(key::chr(b.key))));
      EXPECT_EQ(settings_click_action(row, col), b.action) << label << " at " << row << "," << col;
    }
    EXPECT_EQ(found, 1) << label;
  }
}

TEST_F(DefaultSettingsTest, DrawsItsItemsWithTheKeyLettersOnTheirClickCells) {
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(7, 1, 38),
            "\xC9\xCD"
            "DEFAULT SETTINGS  ::: [Esc] to leave");
  EXPECT_EQ(m.attr_at(7, 1), 0x31);  // frame
  EXPECT_EQ(m.attr_at(7, 3), 0x1F);
  EXPECT_EQ(text(17, 3, 58), "single sheet Feed OFF      R-control codes OFF     Margins");
  EXPECT_EQ(text(13, 3, 36), "Change colors              moUse ptr");
  // Every key letter is highlighted, and is exactly the cell a click acts on.
  int letters = 0;
  for (int row = 8; row <= 17; ++row) {
    for (int col = 2; col <= 71; ++col) {
      bool clickable = settings_click_action(row, col) != SettingsAction::none;
      bool lit = m.attr_at(row, col) == 0x31;
      EXPECT_EQ(lit, clickable) << row << "," << col << "\n" << m.dump();
      letters += lit;
    }
  }
  EXPECT_EQ(letters, 13);
  // The default values.
  EXPECT_EQ(text(9, 20, 21), "IBM Box Graphics     ");
  EXPECT_EQ(text(9, 65, 3), "PM0");
  EXPECT_EQ(text(11, 64, 5), " OFF ");
  EXPECT_EQ(text(13, 64, 9), "Lpt1    \xBA");
  EXPECT_EQ(text(17, 45, 5), " OFF ");
  EXPECT_EQ(text(15, 67, 5), " OFF ");
  EXPECT_EQ(text(9, 44, 5), "\xDA\xC4\xC2\xC4\xBF");
  EXPECT_EQ(text(13, 44, 5), "\xC0\xC4\xC1\xC4\xD9");
  EXPECT_EQ(text(15, 44, 5), "     ");
}

TEST_F(DefaultSettingsTest, EscRightButtonAndTheWordEscClose) {
  std::vector<uint8_t> before = cells(5, 0, 23, 79);
  m.key(key::esc);
  EXPECT_TRUE(screen());
  EXPECT_EQ(cells(5, 0, 23, 79), before);
  m.click(40, 12, 1);
  EXPECT_TRUE(screen());
  m.click(27, 7);
  EXPECT_TRUE(screen());
  m.click(29, 7);  // beside the word: nothing
  EXPECT_FALSE(screen());
}

// Each switch, by key and by click on its letter, lands in its field of the record.
TEST_F(DefaultSettingsTest, SwitchesByKeyAndByClick) {
  struct {
    uint8_t letter;
    int row, col;
    size_t offset;
    uint8_t before, after;
    int label_row, label_col;
    const char* label;
  } cases[] = {
      {'b', 9, 3, 93, 0, 1, 9, 20, "User Defined Graphics"},
      {'p', 9, 54, 6, 3, 0, 9, 65, "PM0"},
      {'h', 11, 54, 5, 1, 0, 11, 64, " ON  "},
      {'o', 15, 32, 314, 0, 1, 15, 35, " ON  "},
      {'f', 17, 16, 313, 0, 1, 17, 20, " ON  "},
      {'r', 17, 30, 312, 1, 0, 17, 45, " ON  "},
      {'t', 13, 54, 311, 0, 1, 13, 64, "Lpt2"},
  };
  for (bool by_click : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(1, static_cast<char>(c.letter)) + (by_click ? " click" : " key"));
      p.settings.bytes()[c.offset] = c.before;
      if (by_click) {
        m.click(c.col, c.row);
      } else {
        m.key(c.letter);
      }
      m.key(key::esc);
      EXPECT_TRUE(screen());
      EXPECT_EQ(p.settings.bytes()[c.offset], c.after);
      // The value shows at once, before the screen closes.
      if (by_click) m.click(c.col + 1, c.row);  // beside the letter: nothing
      EXPECT_FALSE(screen());
      EXPECT_EQ(p.settings.bytes()[c.offset], c.after);
      EXPECT_EQ(text(c.label_row, c.label_col, static_cast<int>(std::strlen(c.label))), c.label);
      fresh();  // the screen stayed open: start the next case afresh
    }
  }
}

TEST_F(DefaultSettingsTest, DeviceStepsAndNamesStayInsideTheFrame) {
  set_device_name("prn");
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(13, 64, 9), "prn     \xBA");
  fresh();
  set_device_name("C:\\A\\VERY\\LONG\\PATH\\TO\\OUT.PRN");
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(13, 64, 9), "Spec    \xBA");
  fresh();
  // A record whose name has a length byte past its field and no end byte.
  std::memset(p.settings.device_name + 1, 'W', 42);
  p.settings.device_name[1] = 0xFF;
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(13, 64, 9), "Spec    \xBA");
  fresh();
  // T steps Lpt1, Lpt2, the named device, Lpt1.
  p.settings.output_device = 0;
  set_device_name("lpt2");
  p.settings.output_device = 0;
  m.keys({'t', 't'});
  EXPECT_FALSE(screen());
  EXPECT_EQ(p.settings.output_device, 2);
  EXPECT_EQ(text(13, 64, 7), "lpt2   ");
}

TEST_F(DefaultSettingsTest, AltSEntersTheDeviceName) {
  m.key(0x1F00);
  m.type("out.prn\r");
  m.key(key::esc);
  EXPECT_TRUE(screen());
  EXPECT_EQ(p.settings.device_name[1], 7);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(p.settings.device_name + 2), 7), "out.prn");
}

TEST_F(DefaultSettingsTest, CopyDateCaution) {
  // N then any key but N: on; the caution window was up in the cursor colour.
  m.key('n');
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(21, 22, 43), "CAUTION: unconventional setup. Press a key.");
  EXPECT_EQ(m.attr_at(21, 22), 0x4F);
  EXPECT_EQ(m.char_at(20, 20), 0xC9);
  EXPECT_EQ(p.settings.new_copy_date, 2);
  fresh();
  p.settings.new_copy_date = 0;
  m.keys({'n', 'x', key::esc});
  EXPECT_TRUE(screen());
  EXPECT_EQ(p.settings.new_copy_date, 1);
  EXPECT_NE(text(21, 22, 8), "CAUTION:");  // the caution closed
  // N again while on: off, without a caution.
  m.keys({'n'});
  EXPECT_FALSE(screen());
  EXPECT_EQ(p.settings.new_copy_date, 0);
  EXPECT_EQ(text(15, 67, 5), " OFF ");
  EXPECT_NE(text(21, 22, 8), "CAUTION:");
  fresh();
  // N at the caution, or the right button: off again at once.
  p.settings.new_copy_date = 0;
  m.keys({'n', 'N'});
  EXPECT_FALSE(screen());
  EXPECT_EQ(p.settings.new_copy_date, 0);
  EXPECT_EQ(text(15, 67, 5), " OFF ");
  fresh();
  m.key('n');
  m.click(30, 21, 1);
  m.key(key::esc);
  EXPECT_TRUE(screen());
  EXPECT_EQ(p.settings.new_copy_date, 0);
}

TEST_F(DefaultSettingsTest, SampleBoxFollowsTheUserSetAndBlanksItsOtherRow) {
  std::memcpy(p.settings.box_table, "abcdefghijk#", 12);
  p.settings.box_mode = 1;
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(9, 44, 5), "agjgb");
  EXPECT_EQ(text(10, 44, 5), "f f f");
  EXPECT_EQ(text(11, 44, 5), "hgegi");
  EXPECT_EQ(text(13, 44, 5), "cgkgd");
  EXPECT_EQ(text(15, 44, 5), "#####");
  fresh();
  m.key('b');  // back to the IBM set: the other row is blanked
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(9, 44, 5), "\xDA\xC4\xC2\xC4\xBF");
  EXPECT_EQ(text(15, 44, 5), "     ");
}

// Table bytes that are markup elsewhere are drawn as their glyphs, in place.
TEST_F(DefaultSettingsTest, OddBoxBytesAreCharacters) {
  const uint8_t odd[12] = {0x00, 0x01, 0x0D, 0xFF, 0x00, 0x0D, 0x01, 0xFF, 0x00, 0x01, 0x0D, 0x0D};
  std::memcpy(p.settings.box_table, odd, 12);
  p.settings.box_mode = 1;
  p.settings.print_mode = 0xFF;
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(9, 44, 5), std::string("\x00\x01\x01\x01\x01", 5));
  EXPECT_EQ(text(15, 44, 6), std::string("\x0D\x0D\x0D\x0D\x0D ", 6));
  EXPECT_EQ(text(9, 65, 3), "PM5");
  EXPECT_EQ(m.char_at(9, 72), 0xBA);
  EXPECT_EQ(m.char_at(15, 72), 0xBA);
}

TEST_F(DefaultSettingsTest, ScreensItOpensReturnToIt) {
  // E: the box editor, left with Esc at its first question.
  m.keys({'e', key::esc, 'm', key::esc, 's', key::esc});
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(7, 3, 16), "DEFAULT SETTINGS");
  EXPECT_EQ(text(9, 3, 16), "Box Characters :");
  EXPECT_EQ(text(17, 54, 7), "Margins");
}

TEST_F(DefaultSettingsTest, ThePointerComesBackWhereItWasLeft) {
  m.key(key::esc);
  EXPECT_TRUE(screen());
  EXPECT_EQ(p.mouse.mouse_x / 8, 40);  // first visit
  EXPECT_EQ(p.mouse.mouse_y / 8, 12);
  m.mouse_move(20, 16);
  m.key(key::esc);
  EXPECT_TRUE(screen());
  m.key(key::esc);
  mouse_set_range(p, 0, 79 * 8, 0, 24 * 8);
  EXPECT_TRUE(screen());
  EXPECT_EQ(setup.settings_pointer_x / 8, 20);
  EXPECT_EQ(setup.settings_pointer_y / 8, 16);
}

}  // namespace
}  // namespace qv
