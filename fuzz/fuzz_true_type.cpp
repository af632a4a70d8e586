// Fuzz target: the TrueType reader and subsetter on damaged font files (the seeds are small
// valid fonts and a cut of the face the program prints with; fuzz/make_font_seeds.py).
// Whatever the bytes, under ASan nothing is read outside them; a font is refused with a
// reason or loads. A loaded font's characters, metrics and boxes can all be asked for;
// a subset of the glyphs some characters and numbers need loads again, with the same glyph
// count and units, the glyphs asked for keeping their boxes and advances, and every glyph
// it emptied having no box; subsetting the subset again gives the same bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "host/devices/true_type.h"

namespace {

using namespace qv;
using fuzz::check;

bool same_box(TrueTypeFont::Box a, TrueTypeFont::Box b) {
  return a.x_min == b.x_min && a.y_min == b.y_min && a.x_max == b.x_max && a.y_max == b.y_max;
}

// What a job draws: text, box drawing, letters beyond ASCII, a character beyond the BMP.
constexpr char32_t kChars[] = {U' ', U'A', U'_', U'g', U'~', U'\u00e9', U'\u0100', U'\u2500',
                               U'\u253c', U'\u2588', U'\u4e2d', U'\U0001F600', U'\uffff'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The second face too, when the bytes are a collection.
  for (uint32_t face : {0u, 1u}) {
    TrueTypeFont font;
    std::string why;
    if (!font.load(bytes, face, why)) {
      check(!why.empty(), "a font refused says why");
      continue;
    }
    check(font.glyph_count() > 0 && font.units_per_em() > 0, "a font loaded has glyphs and units");
    std::vector<uint16_t> asked;
    for (char32_t ch : kChars) {
      uint16_t g = font.glyph(ch);
      if (g < font.glyph_count()) asked.push_back(g);
    }
    for (uint16_t g = 1; g < font.glyph_count() && g < 2000; g = static_cast<uint16_t>(g * 3 + 1))
      asked.push_back(g);
    for (uint16_t g : asked) {
      (void)font.advance(g);
      (void)font.glyph_box(g);
    }
    (void)font.glyph_box(font.glyph_count());  // one past the last: no outline
    const std::string cut = font.subset(asked);
    TrueTypeFont again;
    check(again.load(cut, 0, why), "a subset loads again");
    check(again.glyph_count() == font.glyph_count(), "a subset keeps the glyph numbers");
    check(again.units_per_em() == font.units_per_em(), "a subset keeps the units");
    asked.push_back(0);  // the missing glyph is always kept
    std::vector<bool> wanted(font.glyph_count(), false);
    for (uint16_t g : asked) {
      wanted[g] = true;
      check(same_box(again.glyph_box(g), font.glyph_box(g)), "a glyph asked for keeps its box");
      check(again.advance(g) == font.advance(g), "a glyph asked for keeps its advance");
    }
    // Only the parts of composite glyphs may keep an outline without being asked for.
    for (uint16_t g = 0; g < font.glyph_count() && g < 4000; ++g) {
      TrueTypeFont::Box b = again.glyph_box(g);
      if (!wanted[g] && !same_box(b, {})) check(same_box(b, font.glyph_box(g)), "a part keeps its own box");
    }
    check(again.subset(asked) == cut, "subsetting a subset again changes nothing");
  }
  return 0;
}
