// The printer code screen and its entry dialog.
#include "setup/printer_codes.h"

#include "setup/setup_screens.h"
#include "setup_fixture.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;

// Fills entries of the printer code table, scripts the code screen and its entry dialog, and
// checks both the stored bytes and the redrawn list. An entry is a fixed-size run of bytes whose
// codes end at the first FFh. The tests set entries first, then queue keys and clicks, then run
// screen(). A false result means the screen was still waiting for input, so its cells can be read.
struct CodeScreenTest : SetupTest {
  void set_code(int index, const Bytes& bytes) {
    uint8_t* e = p.settings.printer_codes[index];
    // The whole entry is filled with the terminator first, so nothing of an earlier case stays
    // behind the new bytes. bytes must not be longer than kPrinterCodeSize.
    for (int i = 0; i < kPrinterCodeSize; ++i) e[i] = 0xFF;
    for (size_t i = 0; i < bytes.size(); ++i) e[i] = bytes[i];
  }
  // Runs the screen with the script; true when it closed.
  bool screen() {
    return run([&] { printer_code_screen(p); });
  }
};

TEST_F(CodeScreenTest, ShowsTheSevenCodesInThreeColumnFields) {
  set_code(code_initialize, {27, 64});
  set_code(code_end, {1, 2, 3, 4, 5, 6, 7, 8, 9});  // nine bytes: only seven fit
  set_code(code_reserved, {99});
  EXPECT_FALSE(screen());
  EXPECT_EQ(m.char_at(6, 0), 0xC9);
  EXPECT_EQ(m.char_at(19, 79), 0xBC);
  EXPECT_EQ(m.attr_at(6, 0), p.con.menu_attr);
  EXPECT_EQ(text(8, 3, 50), "PRESS HIGHLIGHTED LETTER OF PRINTER CODE TO ADJUST");
  // Label and filler together take 36 columns, here 17 + 19, so SET AS: lines up from row to row.
  // The filler alternates between F9h and FAh.
  EXPECT_EQ(text(10, 3, 44), "Initialize code  " + std::string(19, '\xF9') + " SET AS:");
  EXPECT_EQ(text(11, 3, 44), "FormFeed  ( usually 12) " + std::string(12, '\xFA') + " SET AS:");
  EXPECT_EQ(text(12, 3, 44), "Special  ( User's choice ) " + std::string(9, '\xF9') + " SET AS:");
  EXPECT_EQ(text(13, 3, 44), "Pica (normal) " + std::string(22, '\xFA') + " SET AS:");
  EXPECT_EQ(text(14, 3, 44), "Compress mode " + std::string(22, '\xF9') + " SET AS:");
  EXPECT_EQ(text(15, 3, 44), "Nlq (near letter quality) " + std::string(10, '\xFA') + " SET AS:");
  EXPECT_EQ(text(16, 3, 44), "End code " + std::string(27, '\xF9') + " SET AS:");
  EXPECT_EQ(m.attr_at(10, 3), p.settings.highlite_attr);
  EXPECT_EQ(m.attr_at(10, 4), p.settings.normal_attr);
  EXPECT_EQ(text(10, 49, 30), " 27  64                       ");
  EXPECT_EQ(text(11, 49, 4), " 12 ");
  EXPECT_EQ(text(12, 49, 30), std::string(30, ' '));
  // Each value takes three columns and a blank, so seven take 28 of the 30; the eighth and ninth
  // bytes are not drawn.
  EXPECT_EQ(text(16, 49, 30), "  1   2   3   4   5   6   7   ");
}

TEST_F(CodeScreenTest, EntryDialogShowsTheCodeAndItsLabel) {
  set_code(code_compress, {27, 15});
  m.type("c");
  EXPECT_FALSE(screen());
  // Compress is on row 14: the dialog's top is row 15.
  EXPECT_EQ(m.char_at(15, 3), 0xC9);
  EXPECT_EQ(m.char_at(21, 69), 0xBC);
  EXPECT_EQ(m.attr_at(18, 30), p.settings.highlite_attr);
  EXPECT_EQ(text(16, 5, 8), " 27  15 ");
  EXPECT_EQ(text(17, 5, 64), "Enter code # 1     in decimal for:  Compress mode               ");
  EXPECT_EQ(text(20, 5, 34), "[Enter] on blank string when done.");
  EXPECT_EQ(text(21, 5, 45), "Enter 255 as 1st code to Deselect code to prn");
  EXPECT_EQ(m.cursor_start, 6);  // the cursor shows while a value is typed
}

TEST_F(CodeScreenTest, EntryRules) {
  struct Case {
    const char* name;
    char key;
    int entry;
    Bytes before;
    std::string typed;  // ends the dialog (or not: then Esc follows)
    bool esc;
    Bytes after;  // the entry's first bytes afterwards
    bool low_chime;
  };
  // Values are stored one by one as Enter accepts them. A blank line or a bad value then puts FFh
  // behind the last accepted one: 5 and 256 over {1, 2, 3} give {5, FFh, 3}. With nothing accepted
  // yet the entry stays whole, and Esc writes no terminator, so 9 then Esc gives {9, 2, 3}. A
  // ninth value ends the dialog without a blank line.
  const Case cases[] = {
      {"two values", 'I', code_initialize, {}, "27\r64\r\r", false, {27, 64, 0xFF}, false},
      {"empty first line", 'N', code_nlq, {27, 120, 1}, "\r", false, {27, 120, 1, 0xFF}, false},
      {"255 deselects", 'P', code_pica, {18}, "255\r\r", false, {0xFF, 0xFF}, false},
      {"behind 255", 'P', code_pica, {18}, "255\r7\r\r", false, {0xFF, 7, 0xFF}, false},
      {"nine values",
       'S',
       code_special,
       {},
       "1\r2\r3\r4\r5\r6\r7\r8\r9\r",
       false,
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 0xFF},
       false},
      {"above 255", 'E', code_end, {1, 2, 3}, "5\r256\r", false, {5, 0xFF, 3}, true},
      {"not a number", 'E', code_end, {1, 2, 3}, "5\r1a\r", false, {5, 0xFF, 3}, true},
      {"bad first value", 'E', code_end, {1, 2, 3}, "x\r", false, {1, 2, 3, 0xFF}, true},
      {"esc keeps, no terminator",
       'F',
       code_form_feed,
       {1, 2, 3},
       "9\r8",
       true,
       {9, 2, 3, 0xFF},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_code(c.entry, c.before);
    m.tones.clear();
    m.type(std::string(1, c.key) + c.typed);
    if (c.esc) m.key(key::esc);
    m.key(key::esc);  // leaves the code screen
    ASSERT_TRUE(screen()) << m.dump();
    Bytes got = entry(c.entry);
    EXPECT_EQ(Bytes(got.begin(), got.begin() + static_cast<long>(c.after.size())), c.after);
    // Only the first tone is compared, and by integer division it must be 3376; a different tone
    // counts as no low chime.
    EXPECT_EQ(!m.tones.empty() && m.tones[0] == 1323648 / 392, c.low_chime);
  }
}

TEST_F(CodeScreenTest, CompletedEntryRedrawsTheListAndStaysOnTheScreen) {
  m.type("i27\r64\r\r");
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(10, 49, 8), " 27  64 ");
  EXPECT_EQ(text(11, 3, 8), "FormFeed");  // the dialog is gone
  m.type("p255\r\r");
  EXPECT_FALSE(screen());
  EXPECT_EQ(text(13, 49, 30), std::string(30, ' '));
}

TEST_F(CodeScreenTest, RightButtonClosesTheDialogAndTheScreen) {
  set_code(code_special, {4, 5});
  m.type("xq");     // not a code letter: nothing
  m.click(40, 12);  // the left button does nothing here
  m.type("s7\r");
  m.click(40, 18, 1);  // during the second value: closes the dialog
  m.click(40, 12, 1);  // closes the screen
  // Taken before the run, while the script is still only queued, to show that closing the screen
  // puts back what was there.
  auto screen_before = snapshot();
  ASSERT_TRUE(screen());
  EXPECT_EQ(code(code_special), (Bytes{7, 5}));
  EXPECT_EQ(snapshot(), screen_before);
}

TEST_F(CodeScreenTest, HeldRightClickInTheDialogLeavesTheCodeScreenOpen) {
  set_code(code_special, {4, 5});
  m.type("s7\r");
  held_right_click(40, 18);
  // A held click may close only the dialog. If it reached the code screen as well, that would
  // close too and the result would be true.
  EXPECT_FALSE(screen());  // still waiting on the code screen
  EXPECT_EQ(code(code_special), (Bytes{7, 5}));
  EXPECT_EQ(text(12, 3, 7), "Special");  // the dialog is gone
  EXPECT_EQ(text(12, 49, 8), "  7   5 ");
}

}  // namespace
}  // namespace qv
