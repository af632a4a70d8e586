// The box character editor: its questions, answers, Esc, and table bytes as characters.
#include "setup/box_editor.h"

#include <cstring>
#include <string>

#include "setup_fixture.h"

namespace qv {
namespace {

// Runs the box character dialog from a scripted set of keys and clicks, then checks the cells it
// drew and the twelve table bytes it edits. The script is queued before the run. A true result
// means the dialog closed by itself. A false one means the script ran out with the dialog still
// up, so its cells can be read, and the console state must then be reset before another run.
struct BoxEditorTest : SetupTest {
  BoxEditorTest() { p.settings.normal_attr = 0x07; }
  std::string table() const {
    return std::string(reinterpret_cast<const char*>(p.settings.box_table), 12);
  }
  bool edit() {
    return run([&] { edit_box_chars(p); });
  }
};

TEST_F(BoxEditorTest, FirstQuestionCells) {
  EXPECT_FALSE(edit());
  EXPECT_EQ(m.char_at(12, 5), 0xC9);
  EXPECT_EQ(m.char_at(17, 50), 0xBC);
  EXPECT_EQ(text(13, 7, 20), "Change IBM Character");
  EXPECT_EQ(text(15, 24, 3), "to:");
  EXPECT_EQ(m.char_at(13, 30), 0xDA);
  EXPECT_EQ(text(15, 30, 1), "+");
  EXPECT_EQ(m.cursor_row, 15);
  EXPECT_EQ(m.cursor_col, 30);
}

TEST_F(BoxEditorTest, AnswersEscAndTheLastQuestion) {
  struct {
    const char* what;
    std::function<void()> script;
    std::string after;
  } cases[] = {
      {"Enter at every question",
       [&] {
         for (int i = 0; i < 12; ++i) m.key(key::enter);
       },
       "+++++|-++++#"},
      {"= at the seventh, Esc at the eighth",
       [&] {
         // Six Enters keep entries 0 to 5, so the "=" replaces entry 6, the "-" of the starting
         // table.
         for (int i = 0; i < 6; ++i) m.key(key::enter);
         m.type("=\r");
         m.key(key::esc);
       },
       "+++++|=++++#"},
      {"a second character does not fit",
       [&] {
         m.type("ab\r");
         m.key(key::esc);
       },
       "a++++|-++++#"},
      {"the right button stops",
       [&] {
         m.type("x\r");
         m.click(20, 15, 1);
       },
       "x++++|-++++#"},
      {"a character above 127 and the last entry",
       [&] {
         m.key(0x00C4);  // a typed horizontal line, as the terminal gives it
         m.key(key::enter);
         // The typed line took entry 0 and these ten keep entries 1 to 10, which leaves the "*"
         // for entry 11.
         for (int i = 0; i < 10; ++i) m.key(key::enter);
         m.type("*\r");
       },
       "\xC4++++|-++++*"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases edit the same record, so each one starts from this table again.
    std::memcpy(p.settings.box_table, "+++++|-++++#", 12);
    p.con = ConsoleState{};
    c.script();
    EXPECT_TRUE(edit()) << m.dump();
    EXPECT_EQ(table(), c.after);
  }
}

TEST_F(BoxEditorTest, LastQuestionAndOddBytesDrawnAsCharacters) {
  const uint8_t odd[12] = {0x01, 0x0D, 0x00, 0xFF, 0x01, 0x0D, 0x00, 0xFF, 0x01, 0x0D, 0x00, 0x0D};
  std::memcpy(p.settings.box_table, odd, 12);
  // One Enter moves on to entry 1, whose byte is 0x0D.
  m.key(key::enter);
  EXPECT_FALSE(edit());
  EXPECT_EQ(m.char_at(13, 30), 0xBF);
  EXPECT_EQ(m.char_at(15, 30), 0x0D);
  EXPECT_EQ(m.char_at(16, 30), ' ');  // no new line taken from the byte
  p.con = ConsoleState{};
  // Eleven Enters pass entries 0 to 10 and stop at the twelfth question.
  for (int i = 0; i < 11; ++i) m.key(key::enter);
  EXPECT_FALSE(edit());
  EXPECT_EQ(text(13, 30, 16), "Other characters");
  EXPECT_EQ(text(14, 30, 16), "       above 127");
  EXPECT_EQ(m.char_at(15, 30), 0x0D);
  EXPECT_EQ(m.char_at(17, 50), 0xBC);
  // Enter alone must keep even a zero byte; memcmp looks at all twelve, where a string compare
  // would end at the first zero.
  EXPECT_EQ(std::memcmp(p.settings.box_table, odd, 12), 0);
}

}  // namespace
}  // namespace qv
