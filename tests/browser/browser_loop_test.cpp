// The browser loop: what each command key returns to the main loop and the flags it sets.
#include "support/browser_fixture.h"

namespace qv {
namespace {

// One key and what run() must give back for it. k is a BIOS key word, scan code in the high byte
// and character in the low: 0x1071 is scan code 10h with 'q'. A positive result is the command for
// the main loop, 0 ends the run without one, and -1 means the key did not end it.
struct ReturnCase {
  uint16_t k;
  int result;
};

class Returns : public BrowserTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(Returns, KeyEndsTheRunWithItsCommand) {
  set_numbered(3);
  paint();
  m.key(GetParam().k);
  EXPECT_EQ(run(), GetParam().result);
}

// Lower-case letters give upper-case commands: 0x2F76 carries 'v' (76h) and returns 'V'. The Alt
// rows have 0 in the low byte, so the scan code alone must pick them out.
INSTANTIATE_TEST_SUITE_P(Table, Returns,
                         ::testing::Values(ReturnCase{key::esc, 0x1B}, ReturnCase{0x1071, 0x1B},
                                           ReturnCase{0x1051, 0x1B}, ReturnCase{key::f1, 'H'},
                                           ReturnCase{0x2F76, 'V'}, ReturnCase{0x1970, 'P'},
                                           ReturnCase{key::enter, 0x0D}, ReturnCase{key::tab, 0},
                                           ReturnCase{key::pgdn, 0},
                                           ReturnCase{0x1312, 0},              // Ctrl-R
                                           ReturnCase{0x2100, -1},             // Alt-F goes on
                                           ReturnCase{0x3000, 0},              // Alt-B
                                           ReturnCase{0x3200, 0},              // Alt-M
                                           ReturnCase{0x1F00, 0},              // Alt-S
                                           ReturnCase{0x51E0, 0},  // the grey Page Down
                                           ReturnCase{0x1700, -1},  // Alt-I: not the browser's
                                           ReturnCase{0x3B00 + 0x0A00, -1}));  // F11: nothing

TEST_F(BrowserTest, CommandKeysAskForARestart) {
  set_numbered(3);
  paint();
  m.key(0x1312);  // Ctrl-R
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(last_exit.restart);
  m.key(0x2D18);  // Ctrl-X
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(last_exit.restart);
  EXPECT_EQ(p.settings.sort_mode, 1);
  // last_exit.restart is still true from the run before, so the run with Enter has to bring it
  // back to false.
  m.key(key::enter);  // a command: no restart
  EXPECT_EQ(run(), key::enter_chr);
  EXPECT_FALSE(last_exit.restart);
}

// With no entries there is no cell to tag, so Space ends the run and goes to the caller as a
// character.
TEST_F(BrowserTest, SpaceOnAnEmptyListIsReturned) {
  paint();
  m.key(key::space);
  EXPECT_EQ(run(), ' ');
}

TEST_F(BrowserTest, SpaceTagsAndTheNextTurnShowsTheCopies) {
  set_numbered(3);
  paint();
  // A stale 7 is planted so that the 1 expected below can only come from the tagging.
  p.browser.copies_table[0] = 7;
  m.keys({key::space});
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(m.char_at(5, 13), marker::tagged);
  EXPECT_TRUE(cursor_at(5, 1));
  EXPECT_EQ(p.browser.copies_table[0], 1);
  EXPECT_EQ(m.text(0, 1, 7), "Copies:");
  EXPECT_EQ(m.text(0, 9, 5), "    1");
  m.keys({key::space});
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(m.char_at(5, 13), marker::plain);
  // The title covers columns 1 to 16, over both the label and the number, so a leftover of the
  // Copies field would show here.
  EXPECT_EQ(m.text(0, 1, 16), " QUORVANIX V6.6 ");
  EXPECT_EQ(m.char_at(0, 0), 0xC9);  // the field took the frame's corner too
  EXPECT_EQ(m.attr_at(0, 0), p.settings.normal_attr);
}

TEST_F(BrowserTest, AutoAdvanceMovesDownAfterEachTag) {
  set_numbered(3);
  paint();
  p.settings.auto_advance = 1;
  m.keys({key::space, key::space});
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(m.char_at(5, 13), marker::tagged);
  EXPECT_EQ(m.attr_at(5, 1), p.settings.mark_attr);
  EXPECT_EQ(m.char_at(6, 13), marker::tagged);
  EXPECT_TRUE(cursor_at(7, 1));
}

TEST_F(BrowserTest, TabTurnsEveryFileOnThePageButLeavesDirectories) {
  set_numbered(11);
  paint();
  set_marker(p, 15, 1, marker::directory);
  // Three of the ten files start tagged. Tab flips each file, so 10 - 3 = 7 end tagged and 3
  // plain.
  for (int row : {5, 8, 12}) set_marker(p, row, 1, marker::tagged);
  m.key(key::tab);
  EXPECT_EQ(run(), 0);
  int tagged = 0, plain = 0;
  for (int row = 5; row < 15; ++row) {
    uint8_t mk = m.char_at(row, 13);
    tagged += mk == marker::tagged;
    plain += mk == marker::plain;
  }
  EXPECT_EQ(tagged, 7);
  EXPECT_EQ(plain, 3);
  EXPECT_EQ(m.char_at(15, 13), marker::directory);
  EXPECT_EQ(m.attr_at(6, 1), p.settings.mark_attr);
  EXPECT_EQ(m.attr_at(5, 1), p.settings.cursor_attr);  // the bar is back on the cursor
}

TEST_F(BrowserTest, SpaceOnADirectoryChangesNothingButItsCopies) {
  set_numbered(2);
  paint();
  set_marker(p, 5, 1, marker::directory);
  p.browser.copies_table[0] = 9;
  m.key(key::space);
  EXPECT_EQ(run(), -1);
  EXPECT_EQ(m.char_at(5, 13), marker::directory);
  EXPECT_EQ(p.browser.copies_table[0], 1);
}

TEST_F(BrowserTest, TaggedCellsAreWalkedInScreenOrderAndUntagged) {
  set_numbered(30);
  paint();
  // The marks are not set in screen order: row 23 of the first column comes last here but third in
  // the walk, because a column is searched to its foot before the next. A column holds 19 entries,
  // so that cell is F019 and row 5 of column 14 is F020.
  for (auto [row, col] : {std::pair{6, 1}, {20, 1}, {5, 14}, {15, 14}})
    set_marker(p, row, col, marker::tagged);
  set_marker(p, 23, 1, marker::tagged_today);
  std::vector<std::string> walk;
  // A row of -1 starts the search at the top; after a hit, row and col hold the cell found, and
  // the next call goes on from there.
  int row = -1, col = 0;
  uint8_t name[13];
  while (next_tagged_entry(p, row, col, name)) {
    walk.push_back(reinterpret_cast<char*>(name));
    untag_entry(p, row, col);
  }
  EXPECT_EQ(walk,
            (std::vector<std::string>{"F002.TXT", "F016.TXT", "F019.TXT", "F020.TXT", "F030.TXT"}));
  EXPECT_EQ(m.char_at(6, 13), marker::plain);
  // Untagging takes tagged_today back to today, not to plain, so the cell keeps its date colour.
  EXPECT_EQ(m.char_at(23, 13), marker::today);
  EXPECT_EQ(m.attr_at(23, 1), p.settings.today_attr);
  row = -1;
  EXPECT_FALSE(next_tagged_entry(p, row, col, name));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

}  // namespace
}  // namespace qv
