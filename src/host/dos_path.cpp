// DOS path name parsing.
#include "host/dos_path.h"

#include <cstdint>
#include <cstring>

namespace qv {

DosPath parse_dos_path(const char* name) {
  DosPath p;
  std::string s = name ? name : "";
  size_t at = 0;
  if (s.size() >= 2 && s[1] == ':') {
    char c = s[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') {
      p.drive = c - 'A';
    } else {
      p.bad_drive = true;
    }
    at = 2;
  }
  if (at < s.size() && (s[at] == '\\' || s[at] == '/')) p.absolute = true;
  std::string part;
  // Runs one step past the last character so that the end closes the last part as a separator
  // would. Empty parts are dropped: "c:\a\\b\" gives drive 2, absolute, and the parts "a" and "b".
  for (size_t i = at; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == '\\' || s[i] == '/') {
      if (!part.empty()) p.parts.push_back(part);
      part.clear();
    } else {
      part.push_back(s[i]);
    }
  }
  return p;
}

bool is_valid_new_name(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    uint8_t c = static_cast<uint8_t>(ch);
    // strchr would also match a NUL against the end of its list, but the first test has already
    // refused that byte.
    if (c < 0x20 || c == 0x7F || std::strchr("*?<>|\":", c)) return false;
  }
  return true;
}

std::string trim_new_name(const std::string& name) {
  if (name == "." || name == "..") return name;
  // "A. ." becomes "A"; a name of nothing but dots and spaces, such as "...", becomes empty, which
  // is_valid_new_name refuses.
  size_t end = name.find_last_not_of(". ");
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace qv
