// The print engine's bytes, as a continuous-form printer would print them, cut into
// pages of character cells: text, carriage returns, line feeds, form feeds, and the printer
// codes that change the layout (pitch, letter quality). Every other code is passed over,
// its parameter bytes with it, so nothing of a code ever shows as text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/utf8_text.h"

namespace qv {

// Positions across the sheet are in 1/3600 inch: every pitch the codes select is a whole
// number of them (pica 360, elite 300, compressed 210).
constexpr uint32_t kUnitsPerInch = 3600;
constexpr uint16_t kPicaWidth = 360;        // 10 characters per inch
constexpr uint16_t kEliteWidth = 300;       // 12
constexpr uint16_t kCompressedWidth = 210;  // 17.14, the dot-matrix compressed pitch
constexpr uint16_t kLaserCompressedWidth = 216;  // 16.67, the laser printers' compressed

// How the engine's text bytes are to be read.
enum class PageText : uint8_t { cp437, utf8 };

struct PageCell {
  char32_t ch;
  uint32_t x;      // the cell's left edge, 1/3600 inch from column 1
  uint16_t width;  // the pitch it was printed at
  bool heavy;      // letter quality
};

struct PageLine {
  std::vector<PageCell> cells;  // in the order printed (overprinting may go back)
};

// One sheet: lines[0] is the first line position; only the positions up to the last one
// printed on are there.
struct Page {
  std::vector<PageLine> lines;
};

// What the printer was set to when a page began, for tests and the verbose line.
struct PrintStyle {
  uint16_t width = kPicaWidth;
  bool heavy = false;
};

// What a complete or partial code starting at an escape or control byte means.
struct CodeMeaning {
  enum Kind : uint8_t { incomplete, done } kind = incomplete;
  size_t length = 0;        // bytes the code takes (done)
  int width = -1;           // the pitch it selects, or -1
  int heavy = -1;           // 1 letter quality on, 0 off, -1 unchanged
  bool reset = false;       // the printer's defaults: pica, draft
};
CodeMeaning read_code(const uint8_t* code, size_t count);

// The user's own pitch and quality codes, as the printer code table holds them: an exact
// match means what its entry says, which settles codes that mean one thing to one model
// and another to the next (ESC DC2 is pica to one Tandy mode, letter quality to the other).
struct OwnCodes {
  std::vector<uint8_t> pica, compress, nlq;
};

class PageInterpreter {
 public:
  using Sink = std::function<void(const Page&)>;
  // page_length: lines on a sheet, where a line feed past the last moves to the next
  // sheet as continuous paper does. clip_width: cells that would reach past it (the
  // sheet's width) are left out.
  PageInterpreter(uint16_t page_length, uint32_t clip_width, PageText text, Sink sink,
                  const OwnCodes& own = {});

  // Takes the next bytes; a code may be split between calls.
  void feed(const uint8_t* data, size_t count);
  // The end of the job: the page in progress is out when anything is printed on it.
  void finish();

  PrintStyle style() const { return style_; }
  uint32_t pages_out() const { return pages_out_; }

 private:
  void take(uint8_t b);
  void control(uint8_t b);
  void run_code();
  bool run_own_code();
  void add_own(const std::vector<uint8_t>& bytes, int kind);
  void put_char(char32_t ch);
  void place(char32_t ch, int columns);
  void place_ascii(const uint8_t* text, size_t count);
  PageLine& line_here();
  void line_feed();
  void form_feed();
  void end_page();

  uint16_t page_length_;
  uint32_t clip_width_;
  PageText text_;
  Sink sink_;
  Page page_;
  std::vector<PageLine> spare_;  // lines of pages gone, kept for their room
  uint32_t row_ = 0;
  uint32_t x_ = 0;
  bool drawn_ = false;         // the page holds something to show (or was fed out)
  bool top_of_sheet_ = true;   // the paper stands at the top of a fresh sheet
  bool after_overflow_ = false;  // ...brought there by running past the last line
  bool after_form_feed_ = false;  // ...brought there by a form feed, nothing since
  PrintStyle style_;
  struct Own {
    std::vector<uint8_t> bytes;
    CodeMeaning meaning;
  };
  std::vector<Own> own_;
  std::vector<uint8_t> code_;  // a printer code in progress
  size_t skip_ = 0;            // data bytes of a finished code still to pass over
  Utf8Decoder utf8_;
  uint32_t pages_out_ = 0;
};


// One character's UTF-8 bytes onto out.
void append_utf8(std::string& out, char32_t cp);

// The text of a page's lines, one string per line position, in UTF-8, each cell at its
// column of the given width (cells between columns take the nearest); for tests and
// checks.
std::vector<std::string> page_text(const Page& page, uint16_t column_width = kPicaWidth);

}  // namespace qv
