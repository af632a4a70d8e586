// Keyboard and mouse polling.
#include "console/screen.h"
#include "console/window.h"
#include "console_fixture.h"

namespace qv {
namespace {

using InputTest = ConsoleTest;

// The limit of 120 reads keeps a flush from running on without end while keys keep coming. Of the
// 121 keys, numbered from 0, the last one, 120, is left over.
TEST_F(InputTest, FlushKeysStopsAfter120) {
  for (int i = 0; i < 121; ++i) m.key(static_cast<uint16_t>(0x1E00 + i));
  flush_keys(p);
  ASSERT_TRUE(key_waiting(p));
  EXPECT_EQ(read_key(p), 0x1E00 + 120);
  flush_keys(p);  // nothing waiting: returns at once
  EXPECT_FALSE(key_waiting(p));
}

// A result of 0 means that a button ended the wait; the key stays queued for the next read.
// mouse_right is 1 for the right button and 2 for the middle one, so a caller that wants the right
// button must compare with 1, not test for nonzero.
TEST_F(InputTest, GetKeyReturnsAKeyOrNothingWhileAnyButtonIsDown) {
  m.key(key::enter);
  EXPECT_EQ(get_key(p), key::enter);
  // The middle button is no right button, but it still ends the wait.
  m.mouse_button(2, true);
  m.key(key::esc);
  EXPECT_EQ(get_key(p), 0);
  EXPECT_EQ(p.mouse.mouse_left, 0);
  EXPECT_EQ(p.mouse.mouse_right, 2);
  EXPECT_NE(p.mouse.any_button, 0);
  EXPECT_TRUE(key_waiting(p));
}

TEST_F(InputTest, WaitInputEndsOnAWantedPollOrTheNextKey) {
  auto right = [this] { return p.mouse.mouse_right == 1; };
  // A pushed-back key comes before the keyboard.
  p.con.pushed_key = 'A';
  // The flag, not the value of pushed_key, says that a key is pushed back. It counts once: the
  // first wait returns 'A' and the second goes on to F1 in the queue.
  p.con.pushed_key_set = true;
  m.key(key::f1);
  UserInput in = wait_input(p, right);
  EXPECT_EQ(in.kind, UserInput::key);
  EXPECT_EQ(in.word, 'A');
  EXPECT_EQ(wait_input(p, right).word, key::f1);
  // A button the screen does not want is seen, then waited past through the idle wait.
  uint64_t before = m.clock_ms();
  m.mouse_button(2, true);
  m.key(key::esc);
  in = wait_input(p, right);
  EXPECT_EQ(in.kind, UserInput::key);
  EXPECT_EQ(in.word, key::esc);
  EXPECT_EQ(p.mouse.mouse_right, 2);
  EXPECT_GT(m.clock_ms(), before);
  // The wanted one ends the wait with the poll left in the mouse state.
  m.mouse_button(2, false);
  // The middle button was let go first, so the poll reads the right one alone, as 1, which is what
  // the condition asks for. Enter remains queued because the button ends the wait before it.
  m.mouse_button(1, true);
  m.key(key::enter);
  in = wait_input(p, right);
  EXPECT_EQ(in.kind, UserInput::mouse);
  EXPECT_EQ(in.word, 0);
  EXPECT_EQ(p.mouse.mouse_right, 1);
  EXPECT_TRUE(key_waiting(p));
}

// With no mouse, the button held down must not end get_key, and the calls must leave the state
// alone: cur_row keeps its 3 and range_x_max its 0, although 16 is passed as the maximum.
TEST(InputNoMouse, GetKeyIsAPlainKeyWaitAndMouseCallsDoNothing) {
  HeadlessMachine m({}, DisplayKind::vga, false);
  Core p(m);
  mouse_reset(p);
  EXPECT_EQ(p.mouse.mouse_present, 0);
  m.mouse_button(0, true);
  m.key(key::f1);
  EXPECT_EQ(get_key(p), key::f1);
  p.con.cur_row = 3;
  p.mouse.mouse_x = 80;
  mouse_to_cell(p);
  mouse_poll(p);
  mouse_wait_release(p);
  mouse_set_range(p, 8, 16, 8, 16);
  EXPECT_EQ(p.con.cur_row, 3);
  EXPECT_EQ(p.mouse.range_x_max, 0);
}

// The swap applies to both ways of reading the buttons, the poll and the press counters, so the
// physical left button shows up as mouse_right in each.
TEST_F(InputTest, SwappedButtonsInPollAndPressCounters) {
  p.settings.mouse_swap = 1;
  m.mouse_button(0, true);
  m.key('x');
  get_key(p);
  EXPECT_EQ(p.mouse.mouse_left, 0);
  EXPECT_EQ(p.mouse.mouse_right, 1);
  EXPECT_EQ(p.mouse.any_button, 1);

  m.mouse().host_button(0, false);
  mouse_press_counters(p);  // the press above is still counted
  EXPECT_EQ(p.mouse.mouse_left, 0);
  EXPECT_EQ(p.mouse.mouse_right, 1);
  EXPECT_EQ(p.mouse.any_button, 1);
  mouse_press_counters(p);  // counters were read: nothing since
  EXPECT_EQ(p.mouse.any_button, 0);

  // The left button is already up again when the counters are read, yet its press counts.
  // any_button is 2 here, one press from each button.
  p.settings.mouse_swap = 0;
  m.mouse().host_button(0, true);
  m.mouse().host_button(0, false);
  m.mouse().host_button(1, true);
  mouse_press_counters(p);
  EXPECT_EQ(p.mouse.mouse_left, 1);
  EXPECT_EQ(p.mouse.mouse_right, 1);
  EXPECT_EQ(p.mouse.any_button, 2);
}

// The last poll before the return leaves its position behind: column 10 at 8 units a cell is 80.
// The key typed meanwhile is not consumed.
TEST_F(InputTest, WaitReleaseReturnsWhenTheButtonsAreUp) {
  m.mouse().host_button(0, true);
  m.mouse_move(10, 10);
  m.mouse_button(0, false);
  m.key('k');
  mouse_wait_release(p);
  EXPECT_EQ(p.mouse.any_button, 0);
  EXPECT_EQ(p.mouse.mouse_x, 80);
  EXPECT_TRUE(key_waiting(p));
}

TEST_F(InputTest, RangesPointerAndCells) {
  // The arguments are the least and greatest x, then the least and greatest y. The pointer ends up
  // at 128, one cell of 8 units right of the left edge.
  mouse_set_range(p, 120, 256, 48, 64);
  uint16_t x, y, b;
  m.mouse().position(x, y, b);
  EXPECT_EQ(x, 128);
  EXPECT_EQ(y, 48);
  m.mouse().host_move(79, 24);  // the driver keeps the pointer inside the range
  m.mouse().position(x, y, b);
  EXPECT_EQ(x, 256);
  EXPECT_EQ(y, 64);

  // In cells of 8 units these limits are columns 1 to 78 and rows 3 to 24.
  mouse_browser_range(p);
  EXPECT_EQ(p.mouse.range_x_min, 8);
  EXPECT_EQ(p.mouse.range_x_max, 624);
  EXPECT_EQ(p.mouse.range_y_min, 24);
  EXPECT_EQ(p.mouse.range_y_max, 192);

  p.con.cur_row = 7;
  p.con.cur_col = 30;
  // cell_to_mouse only works out the coordinates, 30 * 8 = 240 and 7 * 8 = 56; mouse_set_position
  // then moves the pointer there, so the order matters.
  cell_to_mouse(p);
  mouse_set_position(p);
  m.mouse().position(x, y, b);
  EXPECT_EQ(x, 240);
  EXPECT_EQ(y, 56);
  // 241 / 8 is 30 with 1 left over, giving column 31, while 64 / 8 is exactly 8 and stays row 8.
  p.mouse.mouse_x = 241;  // any remainder counts as one more cell
  p.mouse.mouse_y = 64;
  mouse_to_cell(p);
  EXPECT_EQ(p.con.cur_col, 31);
  EXPECT_EQ(p.con.cur_row, 8);
}

// The pointer replaces the whole cell under it: colour in the high byte, character in the low
// byte, with nothing of 0x1F41 showing through.
TEST_F(InputTest, TextPointerTakesTheSettingsCharacterAndColour) {
  p.settings.pointer_attr = 0x4E;
  p.settings.pointer_char = 0x08;
  mouse_text_cursor(p);
  EXPECT_EQ(m.mouse().pointer_over(0x1F41), 0x4E08);
}

TEST_F(InputTest, KeyboardFlagsAndUpperCase) {
  // NumLock is bit 0x20, so switching it off turns 0x63 into 0x43 and keeps the other bits.
  // Restoring writes back the whole saved word, even after all flags were cleared.
  m.set_keyboard_flags(0x0063);
  save_keyboard_flags(p);
  numlock_off(p);
  EXPECT_EQ(m.keyboard_flags(), 0x0043);
  m.set_keyboard_flags(0);
  restore_keyboard_flags(p);
  EXPECT_EQ(m.keyboard_flags(), 0x0063);

  EXPECT_EQ(to_upper('a'), 'A');
  EXPECT_EQ(to_upper('z'), 'Z');
  EXPECT_EQ(to_upper('A'), 'A');
  // '`' and '{' are the neighbours of 'a' and 'z' in ASCII, so they catch a range that is one too
  // wide.
  EXPECT_EQ(to_upper('{'), '{');
  EXPECT_EQ(to_upper('`'), '`');
  EXPECT_EQ(to_upper(0xE1), 0xE1);
}

// A wait that no scripted event can end throws instead of hanging the test run.
TEST_F(InputTest, WaitingWithAnEmptyScriptStopsTheRun) {
  EXPECT_THROW(get_key(p), ScriptEnd);
  auto b = std::vector<uint8_t>{3, 0, 0, 0, 0, 0, 0};
  EXPECT_THROW(read_line(p, b.data()), ScriptEnd);
}

}  // namespace
}  // namespace qv
