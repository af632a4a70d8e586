// The help texts name what the key maps hold: every key a map describes is on the help
// page as the map describes it.
#include <gtest/gtest.h>

#include <string>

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

TEST(KeyHelp, TheHelpPageNamesTheViewersDescribedKeys) {
  int described = 0;
  for (const KeyBinding<ViewAction>& b : view_key_map()) {
    if (!b.description) continue;
    ++described;
    EXPECT_TRUE(on_help_page(b.description)) << b.description;
  }
  EXPECT_GT(described, 0);
}

}  // namespace
}  // namespace qv
