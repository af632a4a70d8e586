// Line entry and the decimal reader.
#include <string>

#include "console/screen.h"
#include "console/window.h"
#include "console_fixture.h"

namespace qv {
namespace {

// Each test queues keystrokes in the machine m before calling read_line, which takes them from
// there, echoes at the cursor and fills the caller's buffer. Byte 0 of a buffer is its capacity,
// byte 1 receives the count or 0xFF for a cancelled entry, and the text starts at byte 2, ended by
// a carriage return and a zero. The last two tests pass such a finished line to read_number, which
// gives a 16-bit value or refuses and leaves the caller's variable alone.
struct LineInputTest : ConsoleTest {
  // A line buffer of the given capacity, with room for the terminators.
  std::vector<uint8_t> buffer(uint8_t capacity) {
    // Two leading bytes, the text and two terminators: capacity 3 needs 7 bytes. The 0xEE fill
    // makes a terminator that was not written show up, which a zero fill would hide.
    std::vector<uint8_t> b(capacity + 4, 0xEE);
    b[0] = capacity;
    return b;
  }
  void start_at(int row, int col) {
    p.con.cur_row = row;
    p.con.cur_col = col;
    locate(p);
  }
  // Takes the length from the caller, so zero bytes inside the range are compared too.
  static std::string bytes(const std::vector<uint8_t>& b, int from, int n) {
    return std::string(b.begin() + from, b.begin() + from + n);
  }
};

TEST_F(LineInputTest, CharactersBeyondTheCapacityAreIgnoredAndNotEchoed) {
  auto b = buffer(3);
  start_at(10, 20);
  m.type("1234\r");
  read_line(p, b.data());
  EXPECT_EQ(b[1], 3);
  // The explicit length 5 keeps the final zero in the expected string; without it the string would
  // end before that byte.
  EXPECT_EQ(bytes(b, 2, 5), std::string("123\r\0", 5));
  EXPECT_EQ(m.text(10, 20, 4), "123 ");
  EXPECT_EQ(p.con.cur_col, 23);
  EXPECT_EQ(m.cursor_col, 23);
}

TEST_F(LineInputTest, EscCancelsKeepingWhatWasTyped) {
  auto b = buffer(3);
  start_at(10, 20);
  m.type("12");
  m.key(key::esc);
  read_line(p, b.data());
  // 0xFF takes the place of the count, so after a cancel the carriage return is what marks the end
  // of the text.
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(bytes(b, 2, 4), std::string("12\r\0", 4));
  EXPECT_TRUE(line_cancelled_or_empty(b.data()));
}

TEST_F(LineInputTest, RightButtonCancels) {
  auto b = buffer(5);
  m.type("ab");
  m.mouse_button(1, true);
  m.mouse_button(1, false);  // the entry ends only when the click is over
  m.type("cd");              // never read
  read_line(p, b.data());
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(bytes(b, 2, 4), std::string("ab\r\0", 4));
  // The poll refreshes the mouse state first; otherwise the check below would see old values.
  mouse_poll(p);
  EXPECT_EQ(p.mouse.mouse_right, 0);  // nothing left for the next question to take
}

TEST_F(LineInputTest, BackspaceAndLeftRemoveTheLastCharacterOnlyWhenThereIsOne) {
  fill_pattern();
  uint8_t before_start = m.char_at(10, 19);
  auto b = buffer(5);
  start_at(10, 20);
  // Both erasing keys come while the line is still empty, so the cell left of the start, column
  // 19, must keep its pattern character.
  m.keys({key::backspace, key::left});
  // The entry goes 12, 1, 13x, 13: Backspace takes the 2 and Left takes the x.
  m.type("12");
  m.key(key::backspace);
  m.type("3x");
  m.key(key::left);
  m.type("\r");
  read_line(p, b.data());
  EXPECT_EQ(b[1], 2);
  EXPECT_EQ(bytes(b, 2, 3), "13\r");
  EXPECT_EQ(m.text(10, 20, 3), "13 ");
  EXPECT_EQ(m.char_at(10, 19), before_start);
  EXPECT_EQ(p.con.cur_col, 22);
}

TEST_F(LineInputTest, EmptyEnterIsAnEmptyLine) {
  auto b = buffer(3);
  m.type("\r");
  read_line(p, b.data());
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 0x0D);
  EXPECT_TRUE(line_cancelled_or_empty(b.data()));
}

TEST_F(LineInputTest, OnlyPrintableAndArrowGlyphsAreStored) {
  auto b = buffer(8);
  // The low byte decides: 1Ah, 1Ch and 1Fh are stored, 01h is dropped, and so are the function,
  // arrow, Tab and Home keys. With E9h typed next, four characters remain.
  m.keys({key::f1, 0x1E01, key::up, key::tab, 0x2C1A, 0x2B1C, 0x0C1F, key::home});
  m.type("\xE9\r");
  read_line(p, b.data());
  EXPECT_EQ(b[1], 4);
  EXPECT_EQ(bytes(b, 2, 4), "\x1A\x1C\x1F\xE9");
}

TEST_F(LineInputTest, PushedBackKeyComesFirst) {
  auto b = buffer(5);
  p.con.pushed_key = 'A';
  p.con.pushed_key_set = true;
  m.type("B\r");
  read_line(p, b.data());
  EXPECT_FALSE(p.con.pushed_key_set);
  // The literal is split because A and B are hex digits and would otherwise be read as part of the
  // \x02 escape.
  EXPECT_EQ(bytes(b, 1, 3),
            "\x02"
            "AB");
}

TEST_F(LineInputTest, EchoWrapsAtColumn79AndBackspaceWrapsBack) {
  auto b = buffer(5);
  // The a lands in column 78, b in 79 and c in column 0 of row 7. The two Backspaces blank c and
  // then b, which brings the cursor back to row 6, column 79.
  start_at(6, 78);
  m.type("abc");
  m.keys({key::backspace, key::backspace});
  m.type("\r");
  read_line(p, b.data());
  EXPECT_EQ(m.text(6, 78, 2), "a ");
  EXPECT_EQ(m.char_at(7, 0), ' ');
  EXPECT_EQ(p.con.cur_row, 6);
  EXPECT_EQ(p.con.cur_col, 79);
  EXPECT_EQ(b[1], 1);

  auto top = buffer(2);
  start_at(0, 0);
  m.type("x");
  m.keys({key::backspace, key::backspace, key::enter});
  read_line(p, top.data());
  EXPECT_EQ(p.con.cur_row, 0);  // never above the top row
  EXPECT_EQ(p.con.cur_col, 0);
}

TEST_F(LineInputTest, ReadNumberFromTheNumberLine) {
  struct Case {
    const char* typed;
    bool ok;
    uint16_t value;
  } cases[] = {{"007", true, 7}, {"100", true, 100}, {"1a", false, 0}, {" 5", false, 0}};
  for (const Case& c : cases) {
    // Tones add up across cases, so a chime from the previous entry has to be removed first.
    m.tones.clear();
    m.type(c.typed);
    m.key(key::enter);
    read_line(p, p.con.number_line);
    // An unlikely start value shows that a refused entry does not write to the variable.
    uint16_t value = 4321;
    EXPECT_EQ(read_number(p, value), c.ok) << c.typed;
    EXPECT_EQ(value, c.ok ? c.value : 4321) << c.typed;
    // A refused entry sounds the low chime.
    const std::vector<uint16_t> low_chime{3376, 6753};
    // These are the same two tones that beep(p, 2) sounds.
    EXPECT_EQ(m.tones, c.ok ? std::vector<uint16_t>() : low_chime);
  }
}

TEST_F(LineInputTest, ReadNumberRefusesLongEntriesAndValuesPastSixteenBits) {
  // 65536 and 99999 have five digits like the largest valid number, so the digit count alone
  // cannot refuse them. Cut to sixteen bits they would pass as 0 and 34463.
  struct Case {
    const char* text;
    bool ok;
    uint16_t value;
  } cases[] = {{"65535", true, 65535},
               {"65536", false, 0},
               {"99999", false, 0},
               {"123456", false, 0},
               {"00001", true, 1}};
  for (const Case& c : cases) {
    std::string s = c.text;
    // The finished line is built by hand, so the reader is tested apart from key entry. The vector
    // starts zeroed, which supplies the zero after the carriage return.
    std::vector<uint8_t> line(s.size() + 4);
    line[0] = static_cast<uint8_t>(s.size());
    line[1] = static_cast<uint8_t>(s.size());
    std::copy(s.begin(), s.end(), line.begin() + 2);
    line[2 + s.size()] = 0x0D;
    uint16_t value = 9;
    EXPECT_EQ(read_number(p, line.data(), value), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : 9) << c.text;
  }
}

}  // namespace
}  // namespace qv
