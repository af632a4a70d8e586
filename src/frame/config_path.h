// Where the configuration file lives on the host and what it is called.
#pragma once

#include <string>

namespace qv {

struct Program;
class Machine;

// The directory of the configuration file, ending in '/': VOVIDADE when set, else
// $XDG_CONFIG_HOME/quorvanix, else $HOME/.config/quorvanix (the user database's home
// when HOME is empty or relative); empty when there is no home at all.
std::string config_directory(Machine& m);
// config_path = that directory + "quor6.cfg" (colour) or "quor6m.cfg" (monochrome,
// video segment B000h), or empty with no directory. Needs the video set-up done.
void build_config_path(Program& p);

}  // namespace qv
