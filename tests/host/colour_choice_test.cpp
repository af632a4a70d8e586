// The terminal description the screen is driven with: bright colours where they exist.
#include "host/terminal/colour_choice.h"

#include <gtest/gtest.h>

#include <map>

namespace qv {
namespace {

TEST(ColourChoice, Table) {
  // What this machine's terminal database would say.
  const std::map<std::string, int> known = {
      {"xterm", 8},           {"xterm-256color", 256}, {"screen", 8},
      {"screen-256color", 256}, {"tmux", 8},           {"tmux-256color", 256},
      {"linux", 8},           {"foo", 8},              {"foo-16color", 16},
      {"bar", 8},             {"vt100", -1},           {"xterm-color", 8},
  };
  auto colours_of = [&](const std::string& n) {
    auto it = known.find(n);
    return it == known.end() ? -1 : it->second;
  };
  const struct {
    const char *term, *setting, *want;
    bool eight;
  } cases[] = {
      {"xterm", "", "xterm-256color", false},  // eight described, sixteen shown
      {"screen", "", "screen-256color", false},
      {"tmux", "", "tmux-256color", false},
      {"xterm-color", "", "xterm-256color", false},  // the family's description
      {"xterm-256color", "", "xterm-256color", false},
      {"linux", "", "linux", false},      // the console: no upgrade unless asked
      {"foo", "", "foo", false},
      {"foo", "16", "foo-16color", false},  // asked for, and a description exists
      {"bar", "16", "bar", false},          // asked for, but none: eight it stays
      {"vt100", "16", "vt100", false},      // no colour stays no colour
      {"xterm", "8", "xterm", true},        // eight asked for
      {"xterm-256color", "8", "xterm-256color", true},
  };
  for (const auto& c : cases) {
    ColourChoice got = choose_colours(c.term, c.setting, colours_of);
    EXPECT_EQ(got.term, c.want) << c.term << " with '" << c.setting << "'";
    EXPECT_EQ(got.eight, c.eight) << c.term << " with '" << c.setting << "'";
  }
}

}  // namespace
}  // namespace qv
