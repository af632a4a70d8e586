// DOS path name parsing.
#include "host/dos/dos_path.h"

#include <cstdint>
#include <cstring>

#include "host/cp437.h"

namespace qv {

// Splits typed DOS paths into drive, root flag and components, and checks or converts single names
// bound for the host. Parsing touches no disk: HostDos::resolve later applies the current
// directory, walks ".." and checks the drive. The helpers keep no state.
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
  // Runs one step past the end so the last component is stored too; "A\B\" gives just A and B.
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
    // The range test comes first, since strchr would match a zero byte to the string's terminator.
    if (c < 0x20 || c == 0x7F || std::strchr("*?<>|\":", c)) return false;
  }
  return true;
}

std::string trim_new_name(const std::string& name) {
  if (name == "." || name == "..") return name;
  size_t end = name.find_last_not_of(". ");
  // A name of only dots and blanks becomes empty, which is_valid_new_name refuses.
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

std::string cp437_name_to_host(const std::string& name) {
  std::string out;
  for (char ch : name) {
    uint8_t c = static_cast<uint8_t>(ch);
    if (c < 0x80) {
      out.push_back(ch);
      continue;
    }
    char32_t u = cp437_to_unicode(c);
    // Below 800h two UTF-8 bytes are enough: 81h is U+00FC and becomes C3 BC.
    if (u < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (u >> 12)));
      out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
  return out;
}

bool is_blank_name(const char* name) {
  if (!name) return true;
  while (*name == ' ') ++name;
  return *name == 0;
}

}  // namespace qv
