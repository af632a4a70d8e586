// Terminal input to BIOS key words and mouse reports.
#include <gtest/gtest.h>

#include <vector>

#include "host/terminal/key_table.h"

namespace qv {
namespace {

// Feeds the bytes at time 0, then ticks at 1000 so that whatever the decoder still holds is
// settled, and drains the queue into a list of key words. A test therefore sees what the input
// means once the terminal has gone quiet, not what each byte gives at once.
std::vector<uint16_t> decode(const std::string& in, bool utf8 = true) {
  KeyDecoder d(utf8);
  d.feed(reinterpret_cast<const uint8_t*>(in.data()), in.size(), 0);
  d.tick(1000);  // let a trailing ESC settle
  std::vector<uint16_t> keys;
  InputEvent e;
  while (d.next(e)) {
    // Mouse events are passed over here; the mouse() helper below keeps them.
    if (e.kind == InputEvent::key) keys.push_back(e.word);
  }
  return keys;
}

// One input and the single key word it must give. The input is a C string that ends at its first
// NUL, so a sequence holding a zero byte cannot be listed.
struct KeyCase {
  const char* in;
  uint16_t word;
};

TEST(KeysTest, SingleKeysTable) {
  // The high byte of a word is the scan code and the low byte the character: "a" is 1E61h, scan
  // code 1Eh and character 61h. Keys without a character have 0 there, and so do letters behind
  // ESC (x gives 2D78h's scan code alone, 2D00h). Characters from UTF-8 come the other way round,
  // with scan code 0 and the code page byte: é is 0082h. Literals such as "\x1b" "b" are split
  // because b would otherwise be read as another hex digit of the escape.
  const KeyCase cases[] = {
      {"\x1b", 0x011B},
      {"\r", 0x1C0D},
      {"\n", 0x1C0D},
      {"\t", 0x0F09},
      {"\x1b[Z", 0x0F00},
      {"\x7f", 0x0E08},
      {"\x08", 0x0E08},
      {" ", 0x3920},
      {"a", 0x1E61},
      {"A", 0x1E41},
      {"z", 0x2C7A},
      {"1", 0x0231},
      {"!", 0x0221},
      {"0", 0x0B30},
      {"/", 0x352F},
      {"?", 0x353F},
      {"~", 0x297E},
      {"\\", 0x2B5C},
      {"\x18", 0x2D18},
      {"\x10", 0x1910},
      {"\x0e", 0x310E},
      {"\x06", 0x2106},
      {"\x12", 0x1312},
      {"\x02", 0x3002},
      {"\x13", 0x1F13},
      {"\x03", 0x2E03},
      {"\x1b[A", 0x4800},
      {"\x1bOA", 0x4800},
      {"\x1b[B", 0x5000},
      {"\x1b[D", 0x4B00},
      {"\x1b[C", 0x4D00},
      {"\x1b[H", 0x4700},
      {"\x1bOH", 0x4700},
      {"\x1b[1~", 0x4700},
      {"\x1b[7~", 0x4700},
      {"\x1b[F", 0x4F00},
      {"\x1b[4~", 0x4F00},
      {"\x1b[8~", 0x4F00},
      {"\x1b[5~", 0x4900},
      {"\x1b[6~", 0x5100},
      {"\x1b[2~", 0x5200},
      {"\x1b[3~", 0x5300},
      {"\x1bOP", 0x3B00},
      {"\x1b[11~", 0x3B00},
      {"\x1b[[A", 0x3B00},
      {"\x1bOS", 0x3E00},
      {"\x1b[15~", 0x3F00},
      {"\x1b[17~", 0x4000},
      {"\x1b[21~", 0x4400},
      {"\x1b[24~", 0x8600},
      {"\x1b[1;5D", 0x7300},
      {"\x1b[1;5C", 0x7400},
      {"\x1b[1;5H", 0x7700},
      {"\x1b[5;5~", 0x8400},
      {"\x1b[1;2P", 0x5400},
      {"\x1b[1;3A", 0x9800},
      {"\x1bOM", 0x1C0D},
      {"\x1b"
       "b",
       0x3000},
      {"\x1b"
       "B",
       0x3000},
      {"\x1b"
       "f",
       0x2100},
      {"\x1bm", 0x3200},
      {"\x1bs", 0x1F00},
      {"\x1bp", 0x1900},
      {"\x1b"
       "d",
       0x2000},
      {"\x1bx", 0x2D00},
      {"\x1b"
       "1",
       0x7800},
      {"\x1b"
       "0",
       0x8100},
      {"\x1b\r", 0x1C00},
      {"\xc3\xa9", 0x0082},
      {"\xe2\x94\x80", 0x00C4},
  };
  for (const KeyCase& c : cases) {
    std::vector<uint16_t> got = decode(c.in);
    // Exactly one word: a sequence decoded in pieces would give several, and got[0] needs at least
    // one.
    ASSERT_EQ(got.size(), 1u) << "input " << testing::PrintToString(std::string(c.in));
    EXPECT_EQ(got[0], c.word) << "input " << testing::PrintToString(std::string(c.in)) << " gave "
                              << std::hex << got[0];
  }
}

// A typed character the code page lacks gives no key at all, rather than a wrong byte.
TEST(KeysTest, CharactersOutsideTheCodePageAreRefused) {
  // The "a" behind the refused character must still arrive, which shows that all three bytes were
  // consumed and decoding went on at the right place.
  EXPECT_EQ(decode("\xe2\x82\xac" "a"), std::vector<uint16_t>{0x1E61});  // the euro sign
  EXPECT_EQ(decode("\xf0\x9f\x98\x80" "a"), std::vector<uint16_t>{0x1E61});
}

TEST(KeysTest, MetaAsEighthBitWithoutUtf8) {
  // The word equals that of ESC f in the table above, so both ways of sending Alt meet in one key.
  EXPECT_EQ(decode("\xe6", false), std::vector<uint16_t>{0x2100});  // 'f' | 80h: Alt-F
  // With UTF-8 a lone lead byte that nothing completes is Meta too.
  EXPECT_EQ(decode("\xe6", true), std::vector<uint16_t>{0x2100});
}

TEST(KeysTest, SequencesInARowAndUnknownOnes) {
  // The unknown ESC [ 99 ~ vanishes whole, with no stray "99~" typed. Of the two ESCs in a row the
  // first becomes the Esc key, 011Bh, and the second starts the down arrow.
  EXPECT_EQ(decode("\x1b[Aq\x1b[99~\x1b\x1b[B"),
            (std::vector<uint16_t>{0x4800, 0x1071, 0x011B, 0x5000}));
}

// Time is passed in by the caller, so the test needs no sleeping. An ESC fed at 100 is held back
// at 110 and released by the tick at 100 + kAltWindowMs; with nothing held, pending_ms returns -1.
TEST(KeysTest, EscWaitsTheAltWindowThenStandsAlone) {
  KeyDecoder d(true);
  const uint8_t esc = 0x1b, x = 'x';
  d.feed(&esc, 1, 100);
  InputEvent e;
  EXPECT_FALSE(d.next(e));
  EXPECT_EQ(d.pending_ms(110), 10);
  d.tick(110);
  EXPECT_FALSE(d.next(e));
  d.tick(100 + KeyDecoder::kAltWindowMs);
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.word, 0x011B);
  EXPECT_EQ(d.pending_ms(200), -1);
  // Within the window the next key makes it Alt.
  d.feed(&esc, 1, 300);
  // This arrives 10 ms after the ESC, so both join into one word. No tick is needed, since the
  // second byte settles the question.
  d.feed(&x, 1, 310);
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.word, 0x2D00);
}

TEST(KeysTest, ExtraSequencesFromTheTerminalDescription) {
  KeyDecoder d(true);
  // Added before the bytes are fed. The word is the one the table above expects for the up arrow.
  d.add_sequence("\x1b[195~", 0x4800);
  const std::string in = "\x1b[195~";
  d.feed(reinterpret_cast<const uint8_t*>(in.data()), in.size(), 0);
  InputEvent e;
  ASSERT_TRUE(d.next(e));
  EXPECT_EQ(e.word, 0x4800);
}

// Unlike decode, this keeps events of all kinds and never ticks, so a report has to be complete to
// be seen.
std::vector<InputEvent> mouse(const std::string& in) {
  KeyDecoder d(true);
  d.feed(reinterpret_cast<const uint8_t*>(in.data()), in.size(), 0);
  std::vector<InputEvent> v;
  InputEvent e;
  while (d.next(e)) v.push_back(e);
  return v;
}

TEST(KeysTest, SgrMouseReports) {
  // Six reports go in and five events come out: the last one, button code 64, gives none. Columns
  // and rows count from 1 on the wire and from 0 in the event, so 11;4 becomes 10,3. A final M is
  // a press or move, a final m a release, and 32 added to the button code marks motion.
  auto v = mouse("\x1b[<0;11;4M\x1b[<32;12;4M\x1b[<0;12;4m\x1b[<2;1;1M\x1b[<1;80;25M\x1b[<64;5;5M");
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v[0].kind, InputEvent::mouse);
  EXPECT_EQ(v[0].col, 10);
  EXPECT_EQ(v[0].row, 3);
  EXPECT_EQ(v[0].button, 0);
  EXPECT_TRUE(v[0].down);
  EXPECT_EQ(v[1].button, -1);  // a drag is a move
  EXPECT_EQ(v[1].col, 11);
  EXPECT_EQ(v[2].button, 0);
  EXPECT_FALSE(v[2].down);
  EXPECT_EQ(v[3].button, 1);  // the terminal's button 2 is the right one
  EXPECT_EQ(v[4].button, 2);  // and its button 1 the middle
  EXPECT_EQ(v[4].col, 79);
  EXPECT_EQ(v[4].row, 24);
}

TEST(KeysTest, X10MouseReportsReleaseWhatWasDown) {
  // Each byte behind ESC [ M is its value plus 20h: 22h is button code 2, 2Bh is column 11 and 24h
  // row 4, which become 10 and 3 from zero. Code 3 (23h) says that a button went up but not which,
  // so the decoder has to remember the press to report button 1 again.
  auto v = mouse(
      "\x1b[M\x22\x2b\x24"
      "\x1b[M\x23\x2b\x24");  // right press at 10,3, release
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].button, 1);
  EXPECT_TRUE(v[0].down);
  EXPECT_EQ(v[0].col, 10);
  EXPECT_EQ(v[0].row, 3);
  EXPECT_EQ(v[1].button, 1);
  EXPECT_FALSE(v[1].down);
}

}  // namespace
}  // namespace qv
