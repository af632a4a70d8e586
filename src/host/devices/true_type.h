// A TrueType font file read for embedding in a PDF: its characters' glyphs, their advances
// and boxes, and a copy that keeps only the outlines a job drew, every glyph keeping its
// number (so the pages' glyph numbers stay valid).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class TrueTypeFont {
 public:
  struct Box {
    int16_t x_min = 0, y_min = 0, x_max = 0, y_max = 0;
  };

  // The face at index in the font's bytes (a collection holds several); false with why
  // when they are not a TrueType outline font this reader can embed.
  bool load(std::string bytes, uint32_t face, std::string& why);

  // 0 (the missing glyph) when the font lacks it or has no Unicode character map.
  uint16_t glyph(char32_t ch) const;
  uint16_t advance(uint16_t glyph) const;  // in font units
  Box glyph_box(uint16_t glyph) const;   // all zero for a glyph without outline
  uint16_t units_per_em() const { return units_per_em_; }
  uint16_t glyph_count() const { return glyph_count_; }
  Box font_box() const { return font_box_; }
  int16_t ascent() const { return ascent_; }
  int16_t descent() const { return descent_; }
  const std::string& postscript_name() const { return name_; }

  // A font file holding the outlines of these glyphs, of the missing glyph and of the
  // parts composite ones are made of; every other glyph is left empty.
  std::string subset(const std::vector<uint16_t>& glyphs) const;

 private:
  struct Table {
    uint32_t offset = 0, length = 0;
  };
  Table table(const char* tag) const;
  uint16_t u16(size_t at) const;
  uint32_t u32(size_t at) const;
  bool glyph_slice(uint16_t glyph, uint32_t& begin, uint32_t& end) const;
  void pick_cmap();
  void read_name();

  std::string data_;
  std::vector<std::pair<uint32_t, Table>> tables_;  // tag, where
  uint16_t units_per_em_ = 1000, glyph_count_ = 0, long_metrics_ = 0;
  bool long_loca_ = false;
  Box font_box_;
  int16_t ascent_ = 0, descent_ = 0;
  uint32_t cmap_ = 0;  // the chosen subtable's offset in data_, 0 when none
  uint16_t cmap_format_ = 0;
  std::string name_;
};

}  // namespace qv
