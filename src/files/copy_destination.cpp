// Reading the typed destination of a copy or move.
#include "files/copy_destination.h"

#include "console/input.h"

namespace qv {

namespace {

bool is_letter(uint8_t c) { return to_upper(c) >= 'A' && to_upper(c) <= 'Z'; }

// The current directory as a text that starts and ends with a backslash.
std::string framed(const std::string& dir) {
  std::string s = dir;
  if (s.empty() || s.front() != '\\') s.insert(s.begin(), '\\');
  if (s.back() != '\\') s.push_back('\\');
  return s;
}

bool same_text(const std::string& dest, const std::string& cur) {
  if (dest.size() != cur.size()) return false;
  for (size_t i = 0; i < dest.size(); ++i)
    if (to_upper(static_cast<uint8_t>(dest[i])) != static_cast<uint8_t>(cur[i])) return false;
  return true;
}

}  // namespace

DestinationRead read_destination(const std::string& typed, int current_drive,
                                 const std::string& current_dir, CopyDestination& out) {
  out = CopyDestination{};
  if (typed.empty()) return DestinationRead::cancelled;
  out.has_drive = typed.size() >= 2 && typed[1] == ':' && is_letter(typed[0]);
  if (typed.find(':', out.has_drive ? 2 : 0) != std::string::npos) return DestinationRead::bad_path;
  std::string text = typed;
  if (text.back() != '\\') text.push_back('\\');
  if (out.has_drive) {
    out.drive = static_cast<uint8_t>(to_upper(static_cast<uint8_t>(text[0])) - 'A');
  } else {
    out.drive = static_cast<uint8_t>(current_drive);
    if (text.front() != '\\') text.insert(text.begin(), '\\');
  }
  out.on_current_drive = !out.has_drive || out.drive == current_drive;
  if (!out.on_current_drive) {
    out.path = text;  // another drive: DOS reads it from that drive's current directory
    return DestinationRead::ok;
  }
  // On the current drive the text always counts from the root.
  if (out.has_drive) text.erase(0, 2);
  if (text.empty() || text.front() != '\\') text.insert(text.begin(), '\\');
  out.path = text;
  out.is_current_dir = same_text(out.path, framed(current_dir));
  return DestinationRead::ok;
}

}  // namespace qv
