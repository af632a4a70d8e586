// A TrueType face embedded in a PDF once, holding the glyphs the job drew. Characters get
// codes of their own: printable ASCII is its own one-byte code, every other character the
// next free two-byte code, so the text a reader extracts is the job's, whichever glyph
// draws it (two characters may share a glyph; a missing one draws the font's box).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/devices/true_type.h"

namespace qv {

class PdfWriter;

class PdfFont {
 public:
  // The family's regular or bold face, found as cairo finds it; false with why.
  bool load(const char* family, bool bold, std::string& why);

  // The character is printable ASCII seen before, a cell wide, written as itself.
  bool plain(char32_t ch) const { return ch < 0x80 && plain_[ch]; }
  // The character's code written at p, escaped as PDF strings need: at most four bytes.
  // Returns the end.
  char* put_code(char* p, char32_t ch) {
    if (ch > 0x20 && ch < 0x7F && chars_[ch]) {  // printable ASCII seen before: most text
      last_width_ = advances_[ch];
      if (ch == '(' || ch == ')' || ch == '\\') *p++ = '\\';
      *p++ = static_cast<char>(ch);
      return p;
    }
    return put_new_code(p, ch);
  }
  // Blanks, one code each: at most count bytes. Returns the end.
  char* put_spaces(char* p, size_t count);
  // The advance of the character last appended, in thousandths of the font size.
  int last_width() const { return last_width_; }
  int cell_width() const { return cell_width_; }  // of 'M', the face's cell
  int space_width() const { return space_width_; }  // in thousandths
  // A box-drawing line's extent at size 1: its top (negative: above the baseline) and height.
  double box_top() const { return box_top_; }
  double box_height() const { return box_height_; }
  bool used() const { return codes_ > 0; }

  // The font and what it refers to, as object `number` (reserved beforehand).
  void write(PdfWriter& pdf, uint32_t number) const;

 private:
  uint16_t code_of(char32_t ch);
  char* put_new_code(char* p, char32_t ch);
  std::string widths() const;
  std::string to_unicode() const;

  TrueTypeFont font_;
  bool bold_ = false;
  std::vector<char32_t> chars_;     // by code
  std::vector<uint16_t> glyphs_;    // by code
  std::vector<int> advances_;       // by code, in thousandths
  bool plain_[0x80] = {};
  std::unordered_map<char32_t, uint16_t> wide_;  // characters beyond ASCII: their codes
  uint32_t codes_ = 0;              // characters given a code
  int last_width_ = 0, cell_width_ = 600, space_width_ = 600;
  double box_top_ = -0.76, box_height_ = 1.0;
};

}  // namespace qv
