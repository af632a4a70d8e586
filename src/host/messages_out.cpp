// Messages on standard error, escaped (see messages_out.h).
#include "host/messages_out.h"

#include <cstdio>

namespace qv {

// Replaces control bytes and backslashes with visible escapes, so a message sent through
// say_on_stderr stays on one line.
std::string escaped_for_terminal(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, bytes from 80h up would be negative and pass the c < 0x20 test.
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == 0x1B) {
      out += "\\e";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      // Four characters and the ending null: byte 07h gives \x07.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

void say_on_stderr(const std::string& text) {
  std::fprintf(stderr, "quorvanix: %s\n", escaped_for_terminal(text).c_str());
}

}  // namespace qv
