// The configuration path: a directory from the environment and a name by display kind.
#include "frame/config_path.h"

#include "frame/program.h"

namespace qv {

namespace {

constexpr uint16_t kMonoSegment = 0xB000;

// VOVIDADE's value ends at 00h, CR or LF. It is taken whole: host paths are often longer
// than a DOS path, and a cut one would name some other directory.
std::string vovidade_value(const std::string& raw) {
  std::string dir;
  for (char ch : raw) {
    if (ch == '\0' || ch == '\r' || ch == '\n') break;
    dir.push_back(ch);
  }
  return dir;
}

std::string with_slash(std::string dir) {
  if (dir.back() != '/') dir.push_back('/');
  return dir;
}

}  // namespace

std::string config_directory(Machine& m) {
  std::string dir = vovidade_value(m.env("VOVIDADE"));
  if (!dir.empty()) return with_slash(dir);
  // A relative XDG_CONFIG_HOME is invalid by its own rules and is ignored.
  std::string xdg = m.env("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg[0] == '/') return with_slash(xdg) + "quorvanix/";
  // A HOME that is empty or relative names no home: the user database does. Never the
  // start directory, which may be anyone's.
  std::string home = m.env("HOME");
  if (home.empty() || home[0] != '/') home = m.user_home();
  if (!home.empty() && home[0] == '/') return with_slash(home) + ".config/quorvanix/";
  return {};
}

void build_config_path(Program& p) {
  const char* name = p.con.video_segment == kMonoSegment ? "quor6m.cfg" : "quor6.cfg";
  std::string dir = config_directory(p.machine);
  p.session.config_path = dir.empty() ? std::string() : dir + name;
}

}  // namespace qv
