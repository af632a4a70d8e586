// Choosing the terminal description: bright colours where the terminal has them.
#include "host/terminal/colour_choice.h"

namespace qv {

namespace {

// Families known to show SGR 90-97 and 100-107 whatever their description says.
bool bright_family(const std::string& family) {
  for (const char* f : {"xterm", "screen", "tmux", "rxvt"})
    if (family == f) return true;
  return false;
}

std::string family_of(const std::string& term) {
  return term.substr(0, term.find_first_of("-."));
}

}  // namespace

ColourChoice choose_colours(const std::string& term, const std::string& setting,
                            const std::function<int(const std::string&)>& colours_of) {
  ColourChoice c{term, setting == "8"};
  if (c.eight) return c;
  const int colours = colours_of(term);
  if (colours >= 16 || colours < 8) return c;  // enough already; monochrome stays monochrome
  const std::string family = family_of(term);
  if (setting != "16" && !bright_family(family)) return c;
  for (const std::string& name : {term + "-16color", family + "-16color", family + "-256color"}) {
    if (colours_of(name) >= 16) {
      c.term = name;
      return c;
    }
  }
  return c;
}

}  // namespace qv
