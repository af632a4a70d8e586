// Which terminal description the screen is driven with, and so how many colours it has.
#pragma once

#include <functional>
#include <string>

namespace qv {

struct ColourChoice {
  std::string term;    // the terminal description to start curses with
  bool eight = false;  // show eight colours even when the description has more
};

// Many terminals describe themselves with eight colours (TERM=xterm, TERM=screen as tmux
// sets it) yet show the sixteen of SGR 90-97 and 100-107 well. For those families the
// same family's 16- or 256-colour description is used, which sends exactly those codes
// for colours 8 to 15, so bright backgrounds stay bright backgrounds.
//
// setting is QUORVANIX_COLORS: "16" asks for the upgrade for any terminal family, "8"
// keeps (or brings down to) eight colours, anything else (or empty) decides as above.
// colours_of gives the colour count of a terminal description, -1 when it is not known.
ColourChoice choose_colours(const std::string& term, const std::string& setting,
                            const std::function<int(const std::string&)>& colours_of);

}  // namespace qv
