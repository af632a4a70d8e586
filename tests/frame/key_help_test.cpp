// The help texts name what the key maps hold: every key a map describes is on the help
// page, in a key summary or on the function key panel as the map describes it.
#include <gtest/gtest.h>

#include <string>

#include "browser/extended_keys.h"
#include "frame/browser_keys_table.h"
#include "frame_test_util.h"
#include "setup/help_texts.h"
#include "viewer/view_commands.h"

namespace qv {
namespace {

bool on_help_page(const std::string& text) {
  for (const char* line : kHelpPage) {
    if (std::string(line).find(text) != std::string::npos) return true;
  }
  return false;
}

// On the help page, in a key summary, or as a name on the function key panel.
bool named_by_the_help(const std::string& text) {
  if (on_help_page(text)) return true;
  for (KeySummary which : {KeySummary::alt_keys, KeySummary::ctrl_keys, KeySummary::mouse_keys}) {
    SummaryText t = key_summary_text(which);
    for (int i = 0; i < t.count; ++i) {
      if (std::string(t.lines[i]).find(text) != std::string::npos) return true;
    }
  }
  for (const FunctionKeyLine& f : kFunctionKeys) {
    if (text == f.name) return true;
  }
  return false;
}

TEST(KeyHelp, TheHelpPageNamesTheViewersDescribedKeys) {
  int described = 0;
  for (const KeyBinding<ViewAction>& b : view_key_map()) {
    if (!b.description) continue;
    ++described;
    EXPECT_TRUE(on_help_page(b.description)) << b.description;
  }
  EXPECT_GT(described, 0);
}

TEST(KeyHelp, TheHelpTextsNameTheBrowsersDescribedKeys) {
  test::ProgramOnHeadless t;
  int described = 0;
  for (const KeyAction& a : frame_browser_keys(t.p)) {
    if (!a.description) continue;
    ++described;
    EXPECT_TRUE(named_by_the_help(a.description)) << a.description;
  }
  EXPECT_GT(described, 10);
  for (const KeyBinding<ExtendedKey>& b : browser_extended_keys()) {
    ASSERT_NE(b.description, nullptr) << b.key;
    EXPECT_TRUE(named_by_the_help(b.description)) << b.description;
  }
}

}  // namespace
}  // namespace qv
