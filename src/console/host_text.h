// Host text (UTF-8 paths) as screen cells: one code page glyph per character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Each character becomes the code page glyph that shows it, or "?" where there is none
// (and for bytes that are not UTF-8). Text longer than room cells shows as "..." and its
// tail, so it fits and no character is cut in half. The cells are characters to draw,
// never markup.
std::vector<uint8_t> host_text_cells(const std::string& text, size_t room);

}  // namespace qv
