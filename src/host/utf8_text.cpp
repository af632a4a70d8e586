// UTF-8 decoding, character widths and the encoding check of a file's first bytes.
#include "host/utf8_text.h"

#include <utf8proc.h>

#include <cstdlib>
#include <cstring>

namespace qv {

// Case is folded for ASCII letters only, and the names compared against must be lower case:
// "UTF-8" matches "utf-8". An unknown or empty name returns false and leaves out untouched.
bool parse_text_encoding(std::string_view name, TextEncoding& out) {
  std::string_view n = name;
  auto is = [&n](std::string_view want) {
    if (n.size() != want.size()) return false;
    for (size_t i = 0; i < n.size(); ++i) {
      char c = n[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != want[i]) return false;
    }
    return true;
  };
  if (is("auto")) out = TextEncoding::automatic;
  else if (is("cp437") || is("437")) out = TextEncoding::cp437;
  else if (is("utf-8") || is("utf8")) out = TextEncoding::utf8;
  else return false;
  return true;
}

// An unset or empty variable counts as success and leaves out as the caller set it, so the
// caller's default stands.
bool text_encoding_from_environment(TextEncoding& out, std::string& error) {
  const char* v = std::getenv("QUORVANIX_ENCODING");
  if (!v || !*v) return true;
  if (parse_text_encoding(v, out)) return true;
  error = std::string("QUORVANIX_ENCODING: unknown encoding '") + v + "' (use " + kTextEncodingNames + ")";
  return false;
}

namespace {

// The length of a sequence from its first byte, and the range its second byte must be
// in (which shuts out overlong forms, surrogates and code points past U+10FFFF).
struct Lead {
  // need counts the first byte too, and 0 marks a byte that cannot start a sequence; bits is the
  // part of the code point the first byte carries.
  uint8_t need, low, high, bits;
};

Lead lead_of(uint8_t b) {
  if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF, static_cast<uint8_t>(b & 0x1F)};
  if (b == 0xE0) return {3, 0xA0, 0xBF, 0};
  // Must come before the E1 to EF test, which also covers 0xED: a second byte of 0xA0 or more
  // would give a surrogate, as ED A0 80 gives U+D800.
  if (b == 0xED) return {3, 0x80, 0x9F, 0x0D};
  if (b >= 0xE1 && b <= 0xEF) return {3, 0x80, 0xBF, static_cast<uint8_t>(b & 0x0F)};
  if (b == 0xF0) return {4, 0x90, 0xBF, 0};
  if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF, static_cast<uint8_t>(b & 0x07)};
  if (b == 0xF4) return {4, 0x80, 0x8F, 4};
  return {0, 0, 0, 0};
}

}  // namespace

// Returns how many characters it wrote. out needs room for four: three held bytes of a cut
// sequence, each turned into a replacement, then the character of the byte that cut it.
int Utf8Decoder::feed(uint8_t b, char32_t* out) {
  int n = 0;
  if (held_count != 0) {
    if (b >= low && b <= high) {
      // Each later byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then 0x20AC.
      value = value << 6 | (b & 0x3Fu);
      held[held_count++] = b;
      // Only the second byte can have a narrower range; the rest take any continuation byte.
      low = 0x80;
      high = 0xBF;
      if (held_count < need) return 0;
      out[0] = value;
      held_count = 0;
      return 1;
    }
    n = finish(out);  // the cut sequence's bytes, then this byte afresh
  }
  if (b < 0x80) {
    out[n] = b;
    return n + 1;
  }
  Lead l = lead_of(b);
  if (l.need == 0) {
    ++bad;
    out[n] = kReplacement;
    return n + 1;
  }
  held[0] = b;
  held_count = 1;
  need = l.need;
  low = l.low;
  high = l.high;
  value = l.bits;
  return n;
}

// Must be called at the end of the input too, or a sequence cut there goes unreported. With
// nothing held it writes nothing and returns 0.
int Utf8Decoder::finish(char32_t* out) {
  int n = held_count;
  for (int i = 0; i < n; ++i) out[i] = kReplacement;
  bad += static_cast<uint32_t>(n);
  held_count = 0;
  low = 0x80;
  high = 0xBF;
  return n;
}

namespace {

int lookup_columns(char32_t c) {
  if (c < 0x80) return 1;
  // Has to precede the category switch, where this format character would get no column.
  if (c == kBomChar) return 1;  // a stray byte-order mark shows as a replacement
  const utf8proc_property_t* pr = utf8proc_get_property(static_cast<utf8proc_int32_t>(c));
  switch (pr->category) {
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_CF:
      return 0;
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return 1;
    default:
      break;
  }
  // Zero-width categories have already returned, so any width below 2 is raised to one column
  // here.
  int w = utf8proc_charwidth(static_cast<utf8proc_int32_t>(c));
  return w >= 2 ? 2 : 1;
}


bool lookup_breaks_after(char32_t c) {
  // Tested before the category, since wide ideographs are letters (LO) and would otherwise refuse
  // a break.
  if (lookup_columns(c) == 2) return true;  // wide text breaks between any two
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
    case UTF8PROC_CATEGORY_MN:
    case UTF8PROC_CATEGORY_MC:
    case UTF8PROC_CATEGORY_ME:
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
      return false;
    default:
      return true;
  }
}

bool lookup_printable(char32_t c) {
  if (c == kBomChar || c > 0x10FFFF) return false;
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
      return false;
    default:
      return true;
  }
}


// The answers for U+0000 to U+07FF (Latin, Greek, Cyrillic, Hebrew, Arabic ...), where
// most text beyond ASCII lies, looked up once.
constexpr char32_t kSmallLimit = 0x800;

struct SmallTable {
  uint8_t columns[kSmallLimit];
  uint8_t flags[kSmallLimit];  // 1: a line may break after it, 2: printable
  SmallTable() {
    for (char32_t c = 0; c < kSmallLimit; ++c) {
      columns[c] = static_cast<uint8_t>(lookup_columns(c));
      // A letter gets 2, a space 3 and a tab 1, since a control character allows a break but is
      // not printable.
      flags[c] = static_cast<uint8_t>((lookup_breaks_after(c) ? 1 : 0) | (lookup_printable(c) ? 2 : 0));
    }
  }
};

// Built as the program starts, so a look-up needs no guard (the threads that count
// pages side by side start later).
const SmallTable kSmall;
// Static initialisers in other source files must not rely on this table, as it may not be filled
// yet when they run.
inline const SmallTable& small() { return kSmall; }

}  // namespace

int char_columns(char32_t c) { return c < kSmallLimit ? small().columns[c] : lookup_columns(c); }

bool char_breaks_after(char32_t c) {
  return c < kSmallLimit ? (small().flags[c] & 1) != 0 : lookup_breaks_after(c);
}

bool char_printable(char32_t c) { return c < kSmallLimit ? (small().flags[c] & 2) != 0 : lookup_printable(c); }

// A carriage return takes no column, while other control characters take one.
uint32_t text_columns(const uint8_t* data, uint32_t count) {
  Utf8Decoder d;
  char32_t out[4];
  uint32_t cols = 0;
  // The extra pass at i == count flushes the decoder, so a sequence cut by the end of the data is
  // counted as well.
  for (uint32_t i = 0; i <= count; ++i) {
    int n = i < count ? d.feed(data[i], out) : d.finish(out);
    for (int k = 0; k < n; ++k)
      if (out[k] != 0x0D) cols += static_cast<uint32_t>(char_columns(out[k]));
  }
  return cols;
}
// Gives the single character the two combine into, as e and U+0301 give U+00E9, or 0 when they
// stay two or the library reports an error.
char32_t compose_pair(char32_t base, char32_t mark) {
  utf8proc_int32_t buf[2] = {static_cast<utf8proc_int32_t>(base), static_cast<utf8proc_int32_t>(mark)};
  utf8proc_ssize_t n = utf8proc_normalize_utf32(buf, 2, UTF8PROC_COMPOSE);
  return n == 1 ? static_cast<char32_t>(buf[0]) : 0;
}
// Returns the bytes written, up to four. The value is not checked, so the caller must pass a valid
// code point.
int encode_utf8(char32_t c, uint8_t* out) {
  if (c < 0x80) {
    out[0] = static_cast<uint8_t>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<uint8_t>(0xC0 | c >> 6);
    out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<uint8_t>(0xE0 | c >> 12);
    out[1] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<uint8_t>(0xF0 | c >> 18);
  out[1] = static_cast<uint8_t>(0x80 | (c >> 12 & 0x3F));
  out[2] = static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F));
  out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
  return 4;
}

// Can be fed in pieces: the decoder and the counters carry over, so a sequence split between two
// calls is not taken as invalid.
void EncodingSniffer::feed(const uint8_t* data, uint32_t count) {
  char32_t out[4];
  for (uint32_t i = 0; i < count && !done(); ++i) {
    // ASCII says nothing either way: eight bytes at a time past it.
    while (seen_ >= 3 && !dec_.pending() && i + 8 <= count && seen_ + 8 <= kLimit) {
      // The mask tests the top bit of all eight bytes at once, whatever the byte order; one set
      // bit sends the block through the byte-by-byte path.
      uint64_t w;
      std::memcpy(&w, data + i, sizeof w);
      if (w & 0x8080808080808080ull) break;
      i += 8;
      seen_ += 8;
    }
    if (i >= count) break;
    uint8_t b = data[i];
    // bom_run_ equals seen_ only while every byte so far has matched, so a mark that starts later
    // than the first byte does not count.
    if (seen_ < 3 && bom_run_ == seen_ && b == kUtf8Bom[seen_] && ++bom_run_ == 3) bom_ = true;
    ++seen_;
    int n = dec_.feed(b, out);
    if (dec_.bad) invalid_ = true;
    for (int k = 0; k < n; ++k)
      if (out[k] >= 0x80) multi_byte_ = true;
    if (bom_) seen_ = kLimit;  // decided
  }
}

}  // namespace qv
