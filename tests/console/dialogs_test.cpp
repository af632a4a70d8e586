// The answers the shared dialogs wait for.
#include "console/dialogs.h"

#include <vector>

#include "console_fixture.h"

namespace qv {
namespace {

using DialogsTest = ConsoleTest;

// Rejected keys are read and dropped until an accepted one arrives. A letter is answered in upper
// case whichever case was typed, and Esc is accepted although it is not in the letters.
TEST_F(DialogsTest, AChoiceTakesOnlyItsLettersOrEsc) {
  struct {
    const char* letters;
    std::vector<uint16_t> keys;
    bool click_first;
    uint8_t answer;
  } cases[] = {
      {"YN", {'x', 'y'}, false, 'Y'},
      {"YN", {'N'}, false, 'N'},
      {"YN", {key::enter, key::esc}, false, key::esc_chr},
      {"TC", {'y', 'n', 't'}, false, 'T'},
      {"TC", {'c'}, true, 'C'},  // a button answers nothing
      {"C", {key::f1, 'C'}, false, 'C'},
  };
  for (const auto& c : cases) {
    if (c.click_first) {
      m.mouse_button(1, true);
      m.mouse_button(1, false);
    }
    // The keys are queued behind the click, so a choice that took a button for an answer would
    // return before reaching 'c'.
    for (uint16_t k : c.keys) m.key(k);
    EXPECT_EQ(wait_choice(p, c.letters), c.answer) << c.letters << " " << c.keys.size();
    // An empty script proves that the wait read everything up to the answer.
    EXPECT_TRUE(m.script_empty()) << c.letters << " " << c.keys.size();
  }
}

TEST_F(DialogsTest, AnyKeyOrClickSaysWhichItWas) {
  m.key(key::esc);
  EXPECT_EQ(wait_key_or_click(p), key::esc);
  m.mouse_button(1, true);
  m.mouse_button(1, false);
  m.key('a');
  // A click answers 0, which tells it apart from a key word.
  EXPECT_EQ(wait_key_or_click(p), 0);
  EXPECT_EQ(p.mouse.any_button, 0) << "the release is waited for";
  // The 'a' queued behind the click must still be there, since the click ended the wait.
  EXPECT_TRUE(key_waiting(p));
}

}  // namespace
}  // namespace qv
