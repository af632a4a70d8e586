// The program's messages on standard error. Text from the environment, a file name or a
// device reaches them; its control bytes are written escaped ("\e", "\x07"), never raw, so
// no message can drive the terminal it is shown on.
#pragma once

#include <string>

namespace qv {

// text with every control byte (below 20h, and 7Fh) and a backslash escaped.
std::string escaped_for_terminal(const std::string& text);
// Writes "quorvanix: " and the escaped text, with a line end, to standard error.
void say_on_stderr(const std::string& text);

}  // namespace qv
