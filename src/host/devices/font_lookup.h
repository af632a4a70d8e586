// Finding a font's file by family and weight through fontconfig, as cairo's own faces
// find theirs, so both ways of drawing PDF pages use the same font. fontconfig is loaded
// on the first look-up.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

struct FontFile {
  std::string path;
  uint32_t face = 0;  // the face's index in a font collection
};

// The file fontconfig matches to the family, upright, at regular or bold weight; false
// with why when fontconfig is missing or matches nothing.
bool find_font_file(const char* family, bool bold, FontFile& file, std::string& why);

}  // namespace qv
