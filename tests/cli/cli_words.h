// A command line written as one string, cut at its blanks into the words a shell would
// pass (the tests' lines quote nothing).
#pragma once

#include <string>
#include <vector>

namespace qv::test {

inline std::vector<std::string> split_words(const std::string& s) {
  std::vector<std::string> v;
  size_t at = 0;
  while (at < s.size()) {
    size_t sp = s.find(' ', at);
    if (sp == std::string::npos) sp = s.size();
    if (sp > at) v.push_back(s.substr(at, sp - at));
    at = sp + 1;
  }
  return v;
}

}  // namespace qv::test
