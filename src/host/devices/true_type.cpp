// Reading and subsetting TrueType fonts; see true_type.h. Every read is bounds-checked:
// a damaged file gives empty glyphs, never a read past its end.
#include "host/devices/true_type.h"

#include <algorithm>
#include <cctype>

namespace qv {

namespace {

// Packs four characters in the big-endian order u32 reads, so tags compare as plain numbers:
// "ttcf" is 0x74746366. Shorter tags need their padding, as in "cvt ".
constexpr uint32_t tag_of(const char* t) {
  return static_cast<uint32_t>(static_cast<uint8_t>(t[0])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 8 | static_cast<uint8_t>(t[3]);
}

void put16(std::string& out, uint32_t v) {
  out += static_cast<char>(v >> 8 & 0xFF);
  out += static_cast<char>(v & 0xFF);
}

void put32(std::string& out, uint32_t v) {
  put16(out, v >> 16);
  put16(out, v & 0xFFFF);
}

// Overwrites four bytes already in the string; at + 4 must not pass its end.
void set32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (24 - 8 * i) & 0xFF);
}

// Sums big-endian words modulo 2^32, taking bytes past the end as zero, so a table sums the same
// with or without its padding: 00 00 00 01 80 gives 0x80000001.
uint32_t checksum(const std::string& s, size_t at, size_t length) {
  uint32_t sum = 0;
  for (size_t i = 0; i < length; i += 4) {
    uint32_t word = 0;
    for (size_t j = 0; j < 4; ++j)
      word = word << 8 | (i + j < length ? static_cast<uint8_t>(s[at + i + j]) : 0);
    sum += word;
  }
  return sum;
}

// Composite glyph component flags.
constexpr uint16_t kArgsAreWords = 0x0001, kHaveScale = 0x0008, kMoreComponents = 0x0020,
                   kHaveXYScale = 0x0040, kHaveTwoByTwo = 0x0080;

// The tables a PDF reader needs to draw a font's glyphs by number.
constexpr const char* kKeptTables[] = {"cvt ", "fpgm", "glyf", "head", "hhea",
                                       "hmtx", "loca", "maxp", "prep"};

}  // namespace

// A read that would pass the end gives 0, which lets the parsing code follow offsets from the file
// without testing each one.
uint16_t TrueTypeFont::u16(size_t at) const {
  if (at + 2 > data_.size()) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(data_[at]) << 8 |
                               static_cast<uint8_t>(data_[at + 1]));
}

uint32_t TrueTypeFont::u32(size_t at) const {
  return static_cast<uint32_t>(u16(at)) << 16 | u16(at + 2);
}

// A missing table comes back with length 0, just like an empty one, so callers test the length.
TrueTypeFont::Table TrueTypeFont::table(const char* tag) const {
  uint32_t t = tag_of(tag);
  for (const auto& [have, where] : tables_)
    if (have == t) return where;
  return {};
}

// data_ and tables_ are filled first because all later reads go through them. After false the
// fields may be partly set, so the font is not to be used.
bool TrueTypeFont::load(std::string bytes, uint32_t face, std::string& why) {
  data_ = std::move(bytes);
  tables_.clear();
  size_t dir = 0;
  // A collection holds its face count at byte 8 and one 32-bit directory offset per face from byte
  // 12, so face 2's is at byte 20. For a single font, dir stays 0 and face is ignored.
  if (u32(0) == tag_of("ttcf")) {
    if (face >= u32(8)) {
      why = "the font collection has no face " + std::to_string(face);
      return false;
    }
    dir = u32(12 + 4 * static_cast<size_t>(face));
  }
  uint32_t version = u32(dir);
  if (version != 0x00010000 && version != tag_of("true")) {
    why = version == tag_of("OTTO") ? "the font has no TrueType outlines"
                                    : "the file is not a TrueType font";
    return false;
  }
  uint16_t count = u16(dir + 4);
  for (uint16_t i = 0; i < count; ++i) {
    size_t rec = dir + 12 + 16 * static_cast<size_t>(i);
    Table t{u32(rec + 8), u32(rec + 12)};
    // The length is compared with what is left after the offset, as adding the two could wrap in
    // 32 bits.
    if (rec + 16 > data_.size() || t.offset > data_.size() || t.length > data_.size() - t.offset) {
      why = "the font's table directory is damaged";
      return false;
    }
    tables_.push_back({u32(rec), t});
  }
  Table head = table("head"), hhea = table("hhea"), maxp = table("maxp");
  // The minimum lengths cover the fixed offsets read below, such as the two bytes at 34 in hhea.
  if (head.length < 54 || hhea.length < 36 || maxp.length < 6 || !table("loca").length ||
      !table("glyf").length || !table("hmtx").length) {
    why = "the font lacks the tables its glyphs need";
    return false;
  }
  // At least 1, so it can serve as a divisor.
  units_per_em_ = std::max<uint16_t>(u16(head.offset + 18), 1);
  font_box_ = {static_cast<int16_t>(u16(head.offset + 36)), static_cast<int16_t>(u16(head.offset + 38)),
               static_cast<int16_t>(u16(head.offset + 40)), static_cast<int16_t>(u16(head.offset + 42))};
  long_loca_ = u16(head.offset + 50) != 0;
  ascent_ = static_cast<int16_t>(u16(hhea.offset + 4));
  descent_ = static_cast<int16_t>(u16(hhea.offset + 6));
  long_metrics_ = u16(hhea.offset + 34);
  glyph_count_ = u16(maxp.offset + 4);
  if (long_metrics_ == 0 || glyph_count_ == 0) {
    why = "the font has no glyph metrics";
    return false;
  }
  // Past a table's end lie some other table's bytes: a glyph read there is nonsense.
  if (table("hmtx").length < 4u * long_metrics_ ||
      table("loca").length < (glyph_count_ + 1u) * (long_loca_ ? 4u : 2u)) {
    why = "the font's metrics or glyph offsets are cut short";
    return false;
  }
  pick_cmap();  // a font made for embedding may have none: every glyph() is then 0
  read_name();
  return true;
}

// The Unicode subtable: the full-range one (format 12) when there is one, else the BMP's.
void TrueTypeFont::pick_cmap() {
  // Cleared first, so a font without a usable subtable leaves no offset from an earlier load.
  cmap_ = 0;
  Table cmap = table("cmap");
  if (cmap.length < 4) return;
  uint16_t count = u16(cmap.offset + 2);
  int best = 0;
  for (uint16_t i = 0; i < count; ++i) {
    size_t rec = cmap.offset + 4 + 8 * static_cast<size_t>(i);
    uint16_t platform = u16(rec), encoding = u16(rec + 2);
    uint32_t at = cmap.offset + u32(rec + 4);
    uint16_t format = u16(at);
    bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    int rank = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
    // Only a better rank replaces the choice, so the first of equals stays. The offset must lie
    // inside the file, or the subtraction from data_.size() in glyph() would wrap.
    if (rank > best && at < data_.size()) {
      best = rank;
      cmap_ = at;
      cmap_format_ = format;
    }
  }
}

uint16_t TrueTypeFont::glyph(char32_t ch) const {
  if (!cmap_) return 0;
  if (cmap_format_ == 12) {
    // No more groups than the subtable and the file hold, whatever the count says.
    size_t room = std::min<size_t>(u32(cmap_ + 4), data_.size() - cmap_);
    uint32_t groups = static_cast<uint32_t>(
        std::min<size_t>(u32(cmap_ + 12), room < 16 ? 0 : (room - 16) / 12));
    uint32_t lo = 0, hi = groups;
    while (lo < hi) {  // the groups are sorted by their first character
      uint32_t mid = lo + (hi - lo) / 2;
      size_t g = cmap_ + 16 + 12 * static_cast<size_t>(mid);
      // A group maps a run of characters to consecutive glyphs: if 0x41 to 0x5A start at glyph 36,
      // 0x43 gives 38.
      if (ch < u32(g)) hi = mid;
      else if (ch > u32(g + 4)) lo = mid + 1;
      else return static_cast<uint16_t>(u32(g + 8) + (ch - u32(g)));
    }
    return 0;
  }
  if (ch > 0xFFFF) return 0;
  uint16_t segments = u16(cmap_ + 6) / 2;
  // Four parallel arrays with one 16-bit entry per segment; the extra 2 skips a padding word after
  // the ends. With 3 segments they begin at 14, 22, 28 and 34 from cmap_.
  size_t ends = cmap_ + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
         ranges = deltas + 2 * segments;
  uint16_t lo = 0, hi = segments;
  while (lo < hi) {  // the first segment ending at or after ch
    uint16_t mid = static_cast<uint16_t>((lo + hi) / 2);
    if (u16(ends + 2 * mid) < ch) lo = static_cast<uint16_t>(mid + 1);
    else hi = mid;
  }
  // The segment found may start after ch, which then falls in a gap between segments.
  if (lo >= segments || u16(starts + 2 * lo) > ch) return 0;
  uint16_t delta = u16(deltas + 2 * lo), range = u16(ranges + 2 * lo);
  // The sum wraps at 16 bits by design, which lets a delta act as negative: 0x41 + 0xFFE3 gives
  // glyph 0x24.
  if (range == 0) return static_cast<uint16_t>(ch + delta);
  // A nonzero range is a byte distance counted from its own entry in the ranges array, hence
  // ranges + 2 * lo in the sum.
  size_t at = ranges + 2 * lo + range + 2 * (ch - u16(starts + 2 * lo));
  uint16_t g = u16(at);
  // A stored 0 means the missing glyph and must not have the delta added.
  return g == 0 ? 0 : static_cast<uint16_t>(g + delta);
}

// Glyphs past the last full metric share its advance; a fixed-pitch font may store just one.
// load() refuses a count of zero, so the subtraction cannot wrap.
uint16_t TrueTypeFont::advance(uint16_t glyph) const {
  uint16_t i = std::min<uint16_t>(glyph, static_cast<uint16_t>(long_metrics_ - 1));
  return u16(table("hmtx").offset + 4 * static_cast<size_t>(i));
}

// Gives the outline's bytes as offsets into data_, end excluded. False for an empty or
// out-of-range glyph, or one shorter than its 10-byte header; begin and end may have changed even
// then.
bool TrueTypeFont::glyph_slice(uint16_t glyph, uint32_t& begin, uint32_t& end) const {
  if (glyph >= glyph_count_) return false;
  Table loca = table("loca"), glyf = table("glyf");
  if (long_loca_) {
    begin = u32(loca.offset + 4 * static_cast<size_t>(glyph));
    // The offsets table has one entry more than there are glyphs, so the last glyph has an end
    // too; load() checked its length.
    end = u32(loca.offset + 4 * static_cast<size_t>(glyph) + 4);
  } else {
    begin = 2u * u16(loca.offset + 2 * static_cast<size_t>(glyph));
    end = 2u * u16(loca.offset + 2 * static_cast<size_t>(glyph) + 2);
  }
  if (begin >= end || end > glyf.length) return false;
  begin += glyf.offset;
  end += glyf.offset;
  return end - begin >= 10;
}

TrueTypeFont::Box TrueTypeFont::glyph_box(uint16_t glyph) const {
  uint32_t begin = 0, end = 0;
  if (!glyph_slice(glyph, begin, end)) return {};
  return {static_cast<int16_t>(u16(begin + 2)), static_cast<int16_t>(u16(begin + 4)),
          static_cast<int16_t>(u16(begin + 6)), static_cast<int16_t>(u16(begin + 8))};
}

void TrueTypeFont::read_name() {
  name_.clear();
  Table name = table("name");
  if (name.length < 6) return;
  uint16_t count = u16(name.offset + 2);
  size_t strings = name.offset + u16(name.offset + 4);
  // Goes on to the next record until one yields a usable character.
  for (uint16_t i = 0; i < count && name_.empty(); ++i) {
    size_t rec = name.offset + 6 + 12 * static_cast<size_t>(i);
    if (u16(rec + 6) != 6) continue;  // the PostScript name
    uint16_t platform = u16(rec), length = u16(rec + 8);
    size_t at = strings + u16(rec + 10);
    size_t step = platform == 1 ? 1 : 2;  // Macintosh bytes, else UTF-16
    // For UTF-16 j starts at 1 and moves by 2, reading the low byte of each big-endian unit: 00 41
    // gives 'A'.
    for (size_t j = step - 1; j < length && at + j < data_.size(); j += step) {
      char c = data_[at + j];
      // Only what a PDF name holds without escapes.
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') name_ += c;
    }
  }
  if (name_.empty()) name_ = "Mono";
}

// First marks the glyphs to keep, following composites to their parts, then rebuilds the outlines
// and their offsets and writes a new font file around them. The other kept tables are copied,
// since glyph numbers do not change.
std::string TrueTypeFont::subset(const std::vector<uint16_t>& glyphs) const {
  std::vector<bool> keep(glyph_count_, false);
  std::vector<uint16_t> todo(glyphs);
  todo.push_back(0);
  while (!todo.empty()) {
    uint16_t g = todo.back();
    todo.pop_back();
    uint32_t begin = 0, end = 0;
    // Skipping glyphs already kept also ends the walk when composites refer to each other in a
    // circle.
    if (g >= glyph_count_ || keep[g]) continue;
    keep[g] = true;
    // A negative contour count marks a composite glyph.
    if (!glyph_slice(g, begin, end) || static_cast<int16_t>(u16(begin)) >= 0) continue;
    // A composite glyph: its parts are glyphs of their own.
    for (size_t at = begin + 10; at + 4 <= end;) {
      uint16_t flags = u16(at);
      todo.push_back(u16(at + 2));
      // Steps over flags and glyph number, the two arguments, then any scale. Flags 0x0029 (words,
      // one scale, more to come) make 4 + 4 + 2 = 10 bytes.
      at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
      at += (flags & kHaveTwoByTwo) ? 8 : (flags & kHaveXYScale) ? 4 : (flags & kHaveScale) ? 2 : 0;
      if (!(flags & kMoreComponents)) break;
    }
  }
  std::string glyf, loca;
  // Runs one past the last glyph to write the closing offset. A dropped glyph adds no bytes, so
  // its two offsets are equal and it reads as empty.
  for (uint32_t g = 0; g <= glyph_count_; ++g) {
    uint32_t at = static_cast<uint32_t>(glyf.size());
    // The offset width must stay as in the source font, because the copied head table declares it.
    if (long_loca_) put32(loca, at);
    else put16(loca, at / 2);
    uint32_t begin = 0, end = 0;
    if (g < glyph_count_ && keep[g] && glyph_slice(static_cast<uint16_t>(g), begin, end)) {
      glyf.append(data_, begin, end - begin);
      if (glyf.size() % 2) glyf += '\0';  // the short offsets count in twos
    }
  }
  // Readers (this one too) take a table of no bytes for a missing one: when no glyph kept
  // has an outline, the table holds a few bytes no glyph points at.
  if (glyf.empty()) glyf.assign(4, '\0');
  std::vector<std::pair<uint32_t, std::string>> out;
  // The list is in ascending tag order, which the font's table directory requires.
  for (const char* tag : kKeptTables) {
    Table t = table(tag);
    if (tag_of(tag) == tag_of("glyf")) out.push_back({tag_of(tag), glyf});
    else if (tag_of(tag) == tag_of("loca")) out.push_back({tag_of(tag), loca});
    else if (t.length) out.push_back({tag_of(tag), data_.substr(t.offset, t.length)});
  }
  // The header's binary search fields: 9 tables give power 8 and log 3, so 128, 3 and 16 are
  // written.
  uint16_t n = static_cast<uint16_t>(out.size()), power = 1, log = 0;
  while (power * 2 <= n) {
    power = static_cast<uint16_t>(power * 2);
    ++log;
  }
  std::string font;
  put32(font, 0x00010000);
  put16(font, n);
  put16(font, power * 16u);
  put16(font, log);
  put16(font, n * 16u - power * 16u);
  // Table offsets count from the start of the file, so the bodies begin after the header and
  // directory: at 156 for 9 tables.
  size_t at = 12 + 16 * static_cast<size_t>(n), head_at = 0;
  std::string body;
  for (auto& [tag, bytes] : out) {
    if (tag == tag_of("head")) {
      head_at = at + body.size();
      // Must be zeroed before the table's checksum is taken, as the format defines that sum with
      // this field at 0.
      set32(bytes, 8, 0);  // the whole file's checksum, filled in below
    }
    put32(font, tag);
    put32(font, checksum(bytes, 0, bytes.size()));
    put32(font, static_cast<uint32_t>(at + body.size()));
    put32(font, static_cast<uint32_t>(bytes.size()));
    body += bytes;
    // Pads to a multiple of four, so each table starts aligned; the length recorded above leaves
    // the padding out. 5 bytes get 3 more, 8 get none.
    body.append((4 - bytes.size() % 4) % 4, '\0');
  }
  font += body;
  // Taken last, over the finished file with the field still 0; storing the difference makes the
  // whole file sum to 0xB1B0AFBA.
  if (head_at) set32(font, head_at + 8, 0xB1B0AFBAu - checksum(font, 0, font.size()));
  return font;
}

}  // namespace qv
