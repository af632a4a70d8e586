// The printer's code page through iconv: the table of its characters is built once, a
// character it lacks is transliterated once and remembered.
#include "host/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <cstdlib>

#include "host/cp437.h"
#include "host/utf8_text.h"

namespace qv {

namespace {

// What iconv_open gives for a conversion it does not know.
const iconv_t kNoIconv = (iconv_t)(-1);  // NOLINT: iconv's own error value

}  // namespace

// Owns the iconv descriptor, so replacing or resetting conv_ closes the old one. A failed
// iconv_open leaves kNoIconv here, which must not reach iconv_close.
struct CodePage::Converter {
  iconv_t translit = kNoIconv;
  ~Converter() {
    if (translit != kNoIconv) iconv_close(translit);
  }
};

namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// One byte of the code page as a character: 1 and the character, 0 when the byte is no
// character there, -1 when it starts a longer sequence (not a one-byte code page).
int byte_to_char(iconv_t to_utf32, uint8_t b, char32_t& c) {
  // Returns the converter to its initial state, so nothing left by the byte tried before affects
  // this one.
  iconv(to_utf32, nullptr, nullptr, nullptr, nullptr);
  char in = static_cast<char>(b);
  uint8_t outb[16];
  char* ip = &in;
  char* op = reinterpret_cast<char*>(outb);
  size_t il = 1, ol = sizeof outb;
  size_t r = iconv(to_utf32, &ip, &il, &op, &ol);
  // EINVAL is iconv's word for an incomplete sequence, so the byte is a lead byte; other errors
  // only mean that the byte stands for nothing.
  if (r == static_cast<size_t>(-1)) return errno == EINVAL ? -1 : 0;
  size_t n = sizeof outb - ol;
  // UTF-32LE writes no byte order mark, so one character is exactly 4 bytes. Success with no
  // output means the converter is holding the byte back, as for a longer sequence.
  if (n != 4) return n == 0 ? -1 : 0;
  c = static_cast<char32_t>(outb[0] | outb[1] << 8 | outb[2] << 16 | outb[3] << 24);
  return 1;
}

}  // namespace

const char* code_page_from_environment() {
  const char* v = std::getenv("QUORVANIX_CODEPAGE");
  return v && *v ? v : nullptr;
}

// single_ has no initializer of its own; this select fills it by way of fill_cp437_table. "437"
// takes a branch that cannot fail, so the error text is dropped.
CodePage::CodePage() {
  std::string unused;
  select("437", unused);
}
// Defined here because unique_ptr needs the complete Converter to delete it, and the header only
// declares that type.
CodePage::~CodePage() = default;

bool CodePage::select(std::string_view name, std::string& error) {
  std::string n = lower(name);
  if (n == "437" || n == "cp437" || n == "ibm437") {
    kind_ = Kind::cp437;
    name_ = "437";
  } else if (n == "utf-8" || n == "utf8") {
    kind_ = Kind::utf8;
    name_ = "utf-8";
  } else {
    // "cp850" is opened as "CP850"; a name without the prefix goes to iconv as the caller spelled
    // it.
    std::string iname = n.rfind("cp", 0) == 0 && n.size() > 2 ? "CP" + n.substr(2) : std::string(name);
    iconv_t to_utf32 = iconv_open("UTF-32LE", iname.c_str());
    if (to_utf32 == kNoIconv) {
      error = "unknown code page: " + std::string(name);
      return false;
    }
    // Built in a local map, so a page refused below leaves the members untouched.
    std::unordered_map<char32_t, Bytes> chars;
    bool one_byte = true, ascii = true;
    for (int b = 0; b < 256 && one_byte; ++b) {
      char32_t c = 0;
      int r = byte_to_char(to_utf32, static_cast<uint8_t>(b), c);
      if (r < 0) one_byte = false;
      // Only 20h to 7Eh must be themselves, since encode_new passes these through without a
      // look-up.
      if (b >= 0x20 && b < 0x7F && (r != 1 || c != static_cast<char32_t>(b))) ascii = false;
      // When two bytes give the same character, the lower byte is kept.
      if (r == 1 && b >= 0x80 && !chars.count(c)) chars[c] = Bytes{1, {static_cast<uint8_t>(b)}};
    }
    iconv_close(to_utf32);
    if (!one_byte || !ascii) {
      error = "code page " + std::string(name) + " is not one byte a character over ASCII";
      return false;
    }
    auto conv = std::make_unique<Converter>();
    // If iconv has no such conversion the page is still selected, and transliterate then answers
    // '?'.
    conv->translit = iconv_open((iname + "//TRANSLIT").c_str(), "UTF-32LE");
    kind_ = Kind::iconv;
    name_ = n;
    known_ = std::move(chars);
    conv_ = std::move(conv);
    // Has to come after kind_, known_ and conv_ are set: it encodes through lookup, which reads
    // them.
    fill_cp437_table();
    return true;
  }
  known_.clear();
  conv_.reset();
  if (kind_ == Kind::cp437) {
    for (int b = 0x80; b < 0x100; ++b)
      known_[cp437_to_unicode(static_cast<uint8_t>(b))] = Bytes{1, {static_cast<uint8_t>(b)}};
    auto conv = std::make_unique<Converter>();
    conv->translit = iconv_open("CP437//TRANSLIT", "UTF-32LE");
    conv_ = std::move(conv);
  }
  fill_cp437_table();
  return true;
}

void CodePage::fill_cp437_table() {
  // Results cached for the previous code page would be wrong bytes in this one.
  for (Bytes& e : small_) e = Bytes{};
  for (uint8_t& b : single_) b = 0;
  for (int b = 0; b < 256; ++b) {
    Bytes& e = cp437_[b];
    uint8_t byte = static_cast<uint8_t>(b);
    e = Bytes{1, {byte}};
    if (kind_ == Kind::utf8 && b >= 0x7F) {
      uint8_t u[4];
      // Code page 437 has no character above U+FFFF, so three bytes are enough: 82h is U+00E9 and
      // becomes C3 A9.
      e.n = static_cast<uint8_t>(encode_utf8(cp437_to_unicode(byte), u));
      for (int i = 0; i < e.n; ++i) e.b[i] = u[i];
    } else if (kind_ == Kind::iconv && b >= 0x80) {
      uint8_t out[kMaxBytes];
      // Asked for in one column, lookup gives exactly one byte, which byte_from_cp437 relies on.
      lookup(cp437_to_unicode(byte), 1, out);
      e.b[0] = out[0];
    }
  }
}

int CodePage::encode_new(char32_t c, int columns, uint8_t* out) {
  if (kind_ == Kind::utf8) {
    int n = encode_utf8(char_printable(c) ? c : kReplacement, out);
    if (columns == 1 && c < kSmall) {
      small_[c].n = static_cast<uint8_t>(n);
      for (int i = 0; i < n; ++i) small_[c].b[i] = out[i];
    }
    return n;
  }
  // A character of no width, such as a combining mark, gives no bytes in a one-byte page.
  if (columns <= 0) return 0;
  if (c < 0x7F && c >= 0x20) {
    out[0] = static_cast<uint8_t>(c);
    return 1;
  }
  return lookup(c, columns, out);
}

int CodePage::lookup(char32_t c, int columns, uint8_t* out) {
  if (c < kSmall && columns == 1 && small_[c].n == 1) {
    out[0] = small_[c].b[0];
    return 1;
  }
  auto it = known_.find(c);
  if (it == known_.end()) it = known_.emplace(c, transliterate(c, columns)).first;
  const Bytes& e = it->second;
  if (e.n != columns) {  // a character of the code page asked for in other columns
    for (int i = 0; i < columns; ++i) out[i] = '?';
    return columns;
  }
  for (int i = 0; i < e.n; ++i) out[i] = e.b[i];
  if (c < kSmall && columns == 1) {
    small_[c] = e;
    single_[c] = e.b[0];
  }
  return e.n;
}

// What iconv makes of a character the code page lacks, when it keeps the columns and
// holds no control byte; else one '?' a column.
CodePage::Bytes CodePage::transliterate(char32_t c, int columns) const {
  // Starts as the '?' answer, which each early return below hands back.
  Bytes got;
  got.n = static_cast<uint8_t>(columns);
  for (int i = 0; i < columns; ++i) got.b[i] = '?';
  if (!char_printable(c) || !conv_ || conv_->translit == kNoIconv) return got;
  // Spelled out low byte first to match UTF-32LE on any host: U+20AC is AC 20 00 00.
  uint8_t in[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                   static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 24)};
  uint8_t outb[16];
  char* ip = reinterpret_cast<char*>(in);
  char* op = reinterpret_cast<char*>(outb);
  size_t il = sizeof in, ol = sizeof outb;
  iconv(conv_->translit, nullptr, nullptr, nullptr, nullptr);
  size_t r = iconv(conv_->translit, &ip, &il, &op, &ol);
  size_t n = sizeof outb - ol;
  // If iconv offers "EUR" for a one-column U+20AC, its three bytes would shift the rest of the
  // line, so '?' is kept.
  if (r == static_cast<size_t>(-1) || il != 0 || n != static_cast<size_t>(columns)) return got;
  for (size_t i = 0; i < n; ++i)
    if (outb[i] < 0x20 || outb[i] == 0x7F) return got;
  for (size_t i = 0; i < n; ++i) got.b[i] = outb[i];
  return got;
}

}  // namespace qv
