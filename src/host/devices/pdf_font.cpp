// Embedding a face in a PDF; see pdf_font.h.
#include "host/devices/pdf_font.h"

#include <cmath>
#include <fstream>

#include "host/devices/font_lookup.h"
#include "host/devices/pdf_writer.h"

namespace qv {

namespace {

// Codes below this go out as one byte. The first character beyond printable ASCII gets exactly
// this code, because load() sizes the tables to this many entries and code_of() appends after
// them.
constexpr uint16_t kFirstWideCode = 0x80;
constexpr uint16_t kLastCode = 0x7FFF;  // two-byte codes run 8000-FFFF in the strings
// 64 MiB, or 67108864 bytes; read_file() refuses a larger file before allocating room for it.
constexpr size_t kLargestFontFile = 64u << 20;

// One-byte codes 00-7F and two-byte codes 8000-FFFF, each code its own CID (a two-byte
// code less 8000): the character codes of both maps below.
constexpr const char* kCodeSpace =
    "2 begincodespacerange\n<00> <7F>\n<8000> <FFFF>\nendcodespacerange\n";
constexpr const char* kCidSystem = "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>";

// Opening at the end lets tellg() give the size. An unopened, empty or oversized file and a short
// read all leave bytes empty, so the single test below covers them; the caller must therefore pass
// an empty string.
bool read_file(const std::string& path, std::string& bytes, std::string& why) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size > 0 && static_cast<size_t>(size) <= kLargestFontFile) {
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(bytes.data(), size)) bytes.clear();
  }
  if (bytes.empty() || bytes.size() > kLargestFontFile) {
    why = path + ": the font cannot be read";
    return false;
  }
  return true;
}

// Maps the string bytes to CIDs: 41 becomes CID 65, and 8123 becomes 0x123. It must agree with
// put_new_code(), which writes those bytes.
std::string encoding_cmap() {
  std::string s =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo ";
  s += kCidSystem;
  s += " def\n/CMapName /Quorvanix-Codes-H def\n/CMapType 1 def\n/WMode 0 def\n";
  s += kCodeSpace;
  s += "1 begincidrange\n<00> <7F> 0\nendcidrange\n";
  // A range may vary only in its last byte: one range for each leading byte.
  for (uint32_t lead = 0x80; lead <= 0xFF; lead += 0x40) {
    s += "64 begincidrange\n";
    for (uint32_t b = lead; b < lead + 0x40; ++b) {
      s += '<';
      append_hex16(s, b << 8);
      s += "> <";
      append_hex16(s, b << 8 | 0xFF);
      s += "> " + std::to_string((b - 0x80) << 8) + "\n";
    }
    s += "endcidrange\n";
  }
  return s + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Writes a code as it stands in the page strings: 0x41 gives <41>, 0x80 gives <8080>, and 0 gives
// <8000>.
void append_code_hex(std::string& out, uint32_t code) {
  bool one_byte = code != 0 && code < kFirstWideCode;  // code 0 is written 8000
  std::string hex;
  append_hex16(hex, one_byte ? code : 0x8000 | code);
  out += '<';
  out += one_byte ? hex.substr(2) : hex;
  out += '>';
}

void append_utf16_hex(std::string& out, char32_t c) {
  out += '<';
  append_utf16_hex_units(out, c);
  out += '>';
}

}  // namespace

// Must succeed before any character is put, since put_code() indexes tables that are empty until
// they are filled here.
bool PdfFont::load(const char* family, bool bold, std::string& why) {
  FontFile file;
  std::string bytes;
  if (!find_font_file(family, bold, file, why) || !read_file(file.path, bytes, why)) return false;
  if (!font_.load(std::move(bytes), file.face, why)) {
    why = file.path + ": " + why;
    return false;
  }
  bold_ = bold;
  chars_.assign(kFirstWideCode, 0);
  glyphs_.assign(kFirstWideCode, 0);
  advances_.assign(kFirstWideCode, 0);
  chars_[0] = 0xFFFD;  // what code 0 stands for: characters past the last code
  // Advances are scaled from font units to thousandths of the font size: 1229 units of 2048 to the
  // em give 600.
  advances_[0] = static_cast<int>(std::lround(font_.advance(0) * 1000.0 / font_.units_per_em()));
  uint16_t m = font_.glyph('M');
  cell_width_ = static_cast<int>(std::lround(font_.advance(m) * 1000.0 / font_.units_per_em()));
  // Glyph 0 is the missing-glyph box, so a face without an M is refused.
  if (m == 0 || cell_width_ <= 0) {
    why = file.path + ": the font maps no letters to glyphs";
    return false;
  }
  space_width_ = static_cast<int>(
      std::lround(font_.advance(font_.glyph(' ')) * 1000.0 / font_.units_per_em()));
  // The vertical box-drawing line is measured; an empty box keeps the header's defaults. The
  // font's y runs upward, hence the minus: y from -492 to 1556 at 2048 units gives top -0.76 and
  // height 1.0.
  TrueTypeFont::Box box = font_.glyph_box(font_.glyph(U'\u2502'));
  if (box.y_max > box.y_min) {
    box_top_ = -box.y_max / static_cast<double>(font_.units_per_em());
    box_height_ = (box.y_max - box.y_min) / static_cast<double>(font_.units_per_em());
  }
  return true;
}

char* PdfFont::put_spaces(char* p, size_t count) {
  // Registers the blank once, so that its glyph and width reach the subset and the tables write()
  // builds.
  if (!chars_[' ']) code_of(' ');
  for (size_t i = 0; i < count; ++i) *p++ = ' ';
  return p;
}

// Finds or assigns a character's code. Control characters and 7F take the wide path too, leaving
// their own one-byte slots unused.
uint16_t PdfFont::code_of(char32_t ch) {
  uint16_t code;
  if (ch >= 0x20 && ch < 0x7F) {
    code = static_cast<uint16_t>(ch);
    if (chars_[code]) return code;
  } else {
    auto it = wide_.find(ch);
    if (it != wide_.end()) return it->second;
    // With code 7FFF assigned the table is full. Further new characters share code 0, which
    // extracts as U+FFFD, and are not remembered in wide_.
    if (chars_.size() > kLastCode) return 0;
    code = static_cast<uint16_t>(chars_.size());
    chars_.push_back(0);
    glyphs_.push_back(0);
    advances_.push_back(0);
    wide_[ch] = code;
  }
  chars_[code] = ch;
  glyphs_[code] = font_.glyph(ch);
  advances_[code] = static_cast<int>(
      std::lround(font_.advance(glyphs_[code]) * 1000.0 / font_.units_per_em()));
  // A plain character can be copied as its own byte with the standard advance, so those needing a
  // backslash or having another width are left out.
  if (code > 0x20 && code < 0x7F)
    plain_[code] = advances_[code] == cell_width_ && code != '(' && code != ')' && code != '\\';
  ++codes_;
  return code;
}

char* PdfFont::put_new_code(char* p, char32_t ch) {
  uint16_t code = code_of(ch);
  last_width_ = advances_[code];
  auto put = [&p](uint8_t b) {
    // A bare carriage return in a PDF string is read as a line feed, which would change the code,
    // so both are written as letter escapes.
    if (b == '(' || b == ')' || b == '\\' || b == '\r' || b == '\n') *p++ = '\\';
    *p++ = static_cast<char>(b == '\r' ? 'r' : b == '\n' ? 'n' : b);
  };
  if (code < kFirstWideCode && code != 0) {
    put(static_cast<uint8_t>(code));
    return p;
  }
  // This byte is 80 or more and never needs an escape, but the low byte may: code 0x128 gives 81,
  // a backslash, then 28.
  put(static_cast<uint8_t>(0x80 | code >> 8));
  put(static_cast<uint8_t>(code & 0xFF));
  return p;
}

// Lists only advances differing from the cell width, which /DW covers. Codes 65 and 66 at 500 and
// 510 give "[65 [500 510 ] ]"; a gap must close the run, since a run's widths belong to
// consecutive CIDs.
std::string PdfFont::widths() const {
  std::string s = "[";
  bool open = false;
  for (size_t code = 0; code < chars_.size(); ++code) {
    bool have = chars_[code] != 0 && advances_[code] != cell_width_;
    if (have && !open) s += std::to_string(code) + " [";
    if (have) s += std::to_string(advances_[code]) + " ";
    if (!have && open) s += "] ";
    open = have;
  }
  return s + (open ? "]]" : "]");
}

std::string PdfFont::to_unicode() const {
  std::string s =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo "
      "<< /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n";
  s += kCodeSpace;
  std::vector<uint32_t> codes;
  // Code 0 gets an entry only when the table is full, as code_of() cannot return it earlier.
  for (uint32_t code = 0; code < chars_.size(); ++code)
    if (chars_[code] && (code != 0 || chars_.size() > kLastCode)) codes.push_back(code);
  for (size_t at = 0; at < codes.size(); at += 100) {  // at most 100 to a block
    size_t n = std::min<size_t>(100, codes.size() - at);
    s += std::to_string(n) + " beginbfchar\n";
    for (size_t i = at; i < at + n; ++i) {
      append_code_hex(s, codes[i]);
      s += ' ';
      append_utf16_hex(s, chars_[codes[i]]);
      s += '\n';
    }
    s += "endbfchar\n";
  }
  return s + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// Call it after the last character is put: a code assigned later would be missing from the subset
// and maps. All numbers are reserved first so that objects can refer to ones not yet written.
void PdfFont::write(PdfWriter& pdf, uint32_t number) const {
  uint32_t cid_font = pdf.reserve(), descriptor = pdf.reserve(), file = pdf.reserve(),
           unicode = pdf.reserve(), cid_map = pdf.reserve(), encoding = pdf.reserve();
  auto ref = [](uint32_t n) { return " " + std::to_string(n) + " 0 R"; };
  std::vector<uint16_t> used;
  std::string map;  // CID to glyph, two bytes each
  uint32_t hash = 2166136261u;
  for (size_t code = 0; code < glyphs_.size(); ++code) {
    // High byte first, and unassigned codes get an entry too, because a CID's glyph is found at
    // twice its number: CID 65 at byte 130.
    map += static_cast<char>(glyphs_[code] >> 8);
    map += static_cast<char>(glyphs_[code] & 0xFF);
    if (!chars_[code]) continue;
    used.push_back(glyphs_[code]);
    hash = (hash ^ glyphs_[code]) * 16777619u;
  }
  // The subset's tag: six capitals, the same for the same glyphs.
  std::string name = "AAAAAA+" + font_.postscript_name();
  // Base 26 digits, lowest first: a hash of 27 gives BBAAAA.
  for (int i = 0; i < 6; ++i, hash /= 26) name[i] = static_cast<char>('A' + hash % 26);

  // The CID map holds the full font's glyph numbers, so the subset has to keep that numbering.
  std::string subset = font_.subset(used);
  pdf.stream(file, " /Length1 " + std::to_string(subset.size()), subset);
  double em = 1000.0 / font_.units_per_em();
  TrueTypeFont::Box b = font_.font_box();
  // Flags 5 is fixed pitch (1) plus symbolic (4).
  std::string d = "<< /Type /FontDescriptor /FontName /" + name + " /Flags 5 /FontBBox [";
  for (int v : {b.x_min, b.y_min, b.x_max, b.y_max}) d += " " + std::to_string(std::lround(v * em));
  d += " ] /ItalicAngle 0 /Ascent " + std::to_string(std::lround(font_.ascent() * em)) +
       " /Descent " + std::to_string(std::lround(font_.descent() * em)) + " /CapHeight " +
       std::to_string(std::lround(font_.ascent() * em)) + " /StemV " + (bold_ ? "140" : "80") +
       " /FontFile2" + ref(file) + " >>";
  pdf.object(descriptor, d);
  pdf.stream(cid_map, "", map);
  pdf.object(cid_font, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + name +
                           " /CIDSystemInfo " + kCidSystem + " /FontDescriptor" + ref(descriptor) +
                           " /DW " + std::to_string(cell_width_) + " /W " + widths() +
                           " /CIDToGIDMap" + ref(cid_map) + " >>");
  pdf.stream(encoding,
             std::string(" /Type /CMap /CMapName /Quorvanix-Codes-H /CIDSystemInfo ") + kCidSystem,
             encoding_cmap());
  pdf.stream(unicode, "", to_unicode());
  pdf.object(number, "<< /Type /Font /Subtype /Type0 /BaseFont /" + name + " /Encoding" +
                         ref(encoding) + " /DescendantFonts [" + ref(cid_font) + " ] /ToUnicode" +
                         ref(unicode) + " >>");
}

}  // namespace qv
