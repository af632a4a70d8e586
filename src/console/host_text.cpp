// Host UTF-8 text turned into code page cells that fit a field.
#include "console/host_text.h"

#include "host/cp437.h"

namespace qv {

namespace {

// Length of the UTF-8 sequence that starts with b, 0 for a byte that starts none.
int sequence_length(uint8_t b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

std::vector<uint8_t> glyphs_of(const std::string& text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < text.size();) {
    uint8_t b = static_cast<uint8_t>(text[i]);
    int len = sequence_length(b);
    char32_t u = len == 1 ? b : b & (0x7F >> len);
    int n = 1;
    while (len > 1 && n < len && i + n < text.size() &&
           (static_cast<uint8_t>(text[i + n]) & 0xC0) == 0x80) {
      u = (u << 6) | (static_cast<uint8_t>(text[i + n]) & 0x3F);
      ++n;
    }
    // A control character shows as its own code page glyph (Esc as the arrow), as every
    // byte of a file does: never as "?", never sent to the terminal as itself.
    int glyph = (len > 0 && n == len) ? (u < 0x20 || u == 0x7F ? static_cast<int>(u)
                                                               : unicode_to_cp437(u))
                                      : -1;
    out.push_back(glyph < 0 ? '?' : static_cast<uint8_t>(glyph));
    i += n;
  }
  return out;
}

}  // namespace

std::vector<uint8_t> host_text_cells(const std::string& text, size_t room) {
  std::vector<uint8_t> glyphs = glyphs_of(text);
  if (glyphs.size() <= room) return glyphs;
  std::vector<uint8_t> shown = {'.', '.', '.'};
  if (room < 3) return std::vector<uint8_t>(shown.begin(), shown.begin() + room);
  shown.insert(shown.end(), glyphs.end() - (room - 3), glyphs.end());
  return shown;
}

}  // namespace qv
