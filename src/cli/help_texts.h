// What --help says for the program and for each command, in GNU's shape: a usage line, a
// line of what it does, then each option with one line of meaning.
#pragma once

#include <string>

namespace qv {

// The help of COMMAND ("print", "pages" or "inspect"), or of the program for any other.
const char* help_text(const std::string& command);

// The program's name and version, for --version.
extern const char* const kVersionText;

// Writes TEXT to standard output and makes sure it got there: 0, or 1 with one line on
// standard error when it could not be written (a full disk, a closed pipe).
int write_standard_output(const char* text);

}  // namespace qv
