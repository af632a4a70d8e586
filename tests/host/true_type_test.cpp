// The TrueType reader: damaged files are refused without reading past their end, and a
// subset keeps exactly the outlines drawn (with the parts of composite glyphs), every
// glyph keeping its number and metrics.
#include "host/devices/true_type.h"

#include <fstream>
#include <iterator>

#include "host/devices/font_lookup.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::string font_bytes() {
  FontFile file;
  std::string why;
  if (!find_font_file("DejaVu Sans Mono", false, file, why)) return {};
  std::ifstream in(file.path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool same_box(TrueTypeFont::Box a, TrueTypeFont::Box b) {
  return a.x_min == b.x_min && a.y_min == b.y_min && a.x_max == b.x_max && a.y_max == b.y_max;
}

bool empty_box(TrueTypeFont::Box b) { return same_box(b, {}); }

uint32_t read32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
  return v;
}

// Where a table's record stands in a font file's directory (not a collection's), or 0.
size_t record_of(const std::string& font, const char* tag) {
  size_t count = static_cast<uint8_t>(font[4]) << 8 | static_cast<uint8_t>(font[5]);
  for (size_t i = 0; i < count; ++i)
    if (font.compare(12 + 16 * i, 4, tag) == 0) return 12 + 16 * i;
  return 0;
}

size_t table_at(const std::string& font, const char* tag) {
  size_t rec = record_of(font, tag);
  return rec ? read32(font, rec + 8) : 0;
}

// The font with a table's length in the directory made shorter: to keep bytes, or by cut.
std::string table_cut(std::string font, const char* tag, uint32_t keep, uint32_t cut = 0) {
  size_t rec = record_of(font, tag);
  uint32_t length = keep ? keep : read32(font, rec + 12) - cut;
  for (int i = 0; i < 4; ++i) font[rec + 12 + i] = static_cast<char>(length >> (24 - 8 * i));
  return font;
}

TEST(TrueType, DamagedFilesAreRefused) {
  std::string real = font_bytes();
  if (real.empty()) GTEST_SKIP() << "DejaVu Sans Mono (fonts-dejavu-core) is not installed";
  std::string past_end = real;
  past_end[12 + 8] = '\x7f';  // the first table's offset far beyond the file
  // A collection of one face: its tables' offsets count from the collection's start.
  std::string collection = "ttcf" + std::string("\0\1\0\0\0\0\0\1\0\0\0\x10", 12) + real;
  for (size_t table = 0; table < static_cast<uint8_t>(real[5]); ++table) {
    size_t at = 16 + 12 + 16 * table + 8;
    uint32_t offset = 0;
    for (int i = 0; i < 4; ++i) offset = offset << 8 | static_cast<uint8_t>(collection[at + i]);
    offset += 16;
    for (int i = 0; i < 4; ++i) collection[at + i] = static_cast<char>(offset >> (24 - 8 * i));
  }
  struct Case {
    const char* what;
    std::string bytes;
    uint32_t face;
  } cases[] = {
      {"nothing", "", 0},
      {"PostScript outlines", "OTTO" + std::string(60, '\0'), 0},
      {"text", "not a font at all, just some words", 0},
      {"cut short", real.substr(0, 200), 0},
      {"a table past the end", past_end, 0},
      {"a face the collection lacks", collection, 1},
      // This face has four full metrics and long offsets.
      {"metrics cut short of their count", table_cut(real, "hmtx", 3 * 4), 0},
      {"glyph offsets cut short of the glyph count", table_cut(real, "loca", 0, 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrueTypeFont f;
    std::string why;
    EXPECT_FALSE(f.load(c.bytes, c.face, why));
    EXPECT_FALSE(why.empty());
  }
  TrueTypeFont f;
  std::string why;
  EXPECT_TRUE(f.load(collection, 0, why)) << why;  // the collection's own face reads
  EXPECT_NE(f.glyph('M'), 0);
}

TEST(TrueType, ASubsetKeepsTheGlyphsDrawnAndTheirParts) {
  std::string real = font_bytes();
  if (real.empty()) GTEST_SKIP() << "DejaVu Sans Mono (fonts-dejavu-core) is not installed";
  TrueTypeFont full;
  std::string why;
  ASSERT_TRUE(full.load(real, 0, why)) << why;
  uint16_t a = full.glyph('A'), b = full.glyph('B'), e = full.glyph('e'),
           e_acute = full.glyph(U'\u00e9'), bar = full.glyph(U'\u2502');
  ASSERT_TRUE(a && b && e && e_acute && bar);
  EXPECT_EQ(full.glyph(U'\u4e2d'), 0);  // no CJK in this face
  EXPECT_EQ(full.glyph(U'\U0001F600'), 0);

  TrueTypeFont part;
  std::string subset = full.subset({a, e_acute, bar});
  ASSERT_TRUE(part.load(subset, 0, why)) << why;
  EXPECT_LT(subset.size(), real.size() / 4);
  EXPECT_EQ(part.glyph_count(), full.glyph_count());
  EXPECT_EQ(part.units_per_em(), full.units_per_em());
  for (uint16_t kept : {uint16_t{0}, a, e_acute, bar, e}) {  // e: a part of é
    SCOPED_TRACE(kept);
    EXPECT_FALSE(empty_box(part.glyph_box(kept)));
    EXPECT_TRUE(same_box(part.glyph_box(kept), full.glyph_box(kept)));
  }
  EXPECT_TRUE(empty_box(part.glyph_box(b)));
  EXPECT_EQ(part.advance(b), full.advance(b));  // metrics stay for every glyph
}

// A character map's group count larger than its table: the search stays within the groups
// there are (it ran forever once the count passed 2^31).
TEST(TrueType, AGroupCountPastTheMapsEndFindsTheGroupsThereAre) {
  std::string real = font_bytes();
  if (real.empty()) GTEST_SKIP() << "DejaVu Sans Mono (fonts-dejavu-core) is not installed";
  TrueTypeFont intact;
  std::string why;
  ASSERT_TRUE(intact.load(real, 0, why)) << why;
  // The full-range subtable: platform 3, encoding 10, format 12.
  size_t cmap = table_at(real, "cmap"), full = 0;
  size_t count = static_cast<uint8_t>(real[cmap + 2]) << 8 | static_cast<uint8_t>(real[cmap + 3]);
  for (size_t i = 0; i < count; ++i)
    if (real.compare(cmap + 4 + 8 * i, 4, std::string("\0\3\0\x0a", 4)) == 0)
      full = cmap + read32(real, cmap + 4 + 8 * i + 4);
  ASSERT_TRUE(full);
  for (uint32_t groups : {0x80000001u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(groups);
    std::string damaged = real;
    for (int i = 0; i < 4; ++i) damaged[full + 12 + i] = static_cast<char>(groups >> (24 - 8 * i));
    TrueTypeFont f;
    ASSERT_TRUE(f.load(damaged, 0, why)) << why;
    for (char32_t ch : {U'M', U'\u2502', U'\U0010FFFF'}) EXPECT_EQ(f.glyph(ch), intact.glyph(ch));
  }
}

// A subset whose glyphs have no outline at all (the missing glyph of this font is empty, the
// glyphs drawn are blanks) still holds every table a reader needs, and loads again.
TEST(TrueType, ASubsetOfGlyphsWithoutOutlinesLoadsAgain) {
  std::string real = font_bytes();
  if (real.empty()) GTEST_SKIP() << "DejaVu Sans Mono (fonts-dejavu-core) is not installed";
  size_t head = table_at(real, "head"), loca = table_at(real, "loca");
  ASSERT_TRUE(head && loca);
  // The missing glyph's outline taken away: its start set to where it ends.
  size_t entry = real[head + 51] ? 4 : 2;
  const std::string end_of_first = real.substr(loca + entry, entry);
  real.replace(loca, entry, end_of_first);
  TrueTypeFont full;
  std::string why;
  ASSERT_TRUE(full.load(real, 0, why)) << why;
  ASSERT_TRUE(empty_box(full.glyph_box(0)));
  uint16_t space = full.glyph(' ');
  ASSERT_TRUE(space && empty_box(full.glyph_box(space)));
  for (const std::vector<uint16_t>& glyphs : {std::vector<uint16_t>{}, std::vector<uint16_t>{space}}) {
    SCOPED_TRACE(glyphs.size());
    TrueTypeFont part;
    ASSERT_TRUE(part.load(full.subset(glyphs), 0, why)) << why;
    EXPECT_EQ(part.glyph_count(), full.glyph_count());
    EXPECT_EQ(part.advance(space), full.advance(space));
    EXPECT_TRUE(empty_box(part.glyph_box(full.glyph('A'))));
  }
}

}  // namespace
}  // namespace qv
