// Reading the engine's printer output into pages; see page_codes.h. The codes known are
// those of the printer models the program installs (ESC/P, IBM, NEC, Okidata, Panasonic,
// Tandy, Toshiba, and PCL for the laser printers), with enough of each language's grammar
// to pass over the codes it does not act on.
#include "host/devices/page_codes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/cp437.h"
#include "host/utf8_text.h"

namespace qv {

namespace {

constexpr uint8_t kEsc = 0x1B, kFs = 0x1C, kSub = 0x1A;
constexpr uint8_t kBackspace = 0x08, kTab = 0x09, kLineFeed = 0x0A, kFormFeed = 0x0C,
                  kReturn = 0x0D, kShiftIn = 0x0F, kDc2 = 0x12, kDc3 = 0x13, kDc4 = 0x14,
                  kGs = 0x1D, kRs = 0x1E;
constexpr size_t kLongestCode = 64;  // a code still unfinished by then is given up
constexpr int kTabColumns = 8;
// PCL's own limits: a value field holds at most 32767 (so does a data count), a pitch lies
// from 0.1 to 576 characters per inch. Larger values act as the limit.
constexpr double kPclLargestValue = 32767, kPclFewestPerInch = 0.1, kPclMostPerInch = 576;

CodeMeaning done(size_t length) {
  CodeMeaning m;
  m.kind = CodeMeaning::done;
  m.length = length;
  return m;
}
CodeMeaning pitch(size_t length, int width) {
  CodeMeaning m = done(length);
  m.width = width;
  return m;
}
CodeMeaning quality(size_t length, bool heavy) {
  CodeMeaning m = done(length);
  m.heavy = heavy ? 1 : 0;
  return m;
}
CodeMeaning reset(size_t length) {
  CodeMeaning m = done(length);
  m.reset = true;
  return m;
}
const CodeMeaning kIncomplete{};

bool lower_param(uint8_t c) { return c >= 0x60 && c <= 0x7E; }
bool upper_param(uint8_t c) { return c >= 0x40 && c <= 0x5E; }
bool value_char(uint8_t c) { return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-'; }

// A PCL parameterized code: ESC, a character from ! to /, perhaps a group character, then
// values each ended by a parameter letter, the last one upper case. Pitch, stroke weight
// and the compressed mode act; data that follows a W is passed over.
CodeMeaning read_pcl(const uint8_t* c, size_t n) {
  uint8_t prefix = c[1];
  size_t i = 2;
  if (i >= n) return kIncomplete;
  uint8_t group = 0;
  if (lower_param(c[i])) group = c[i++];
  CodeMeaning m = done(0);
  for (;;) {
    size_t start = i;
    while (i < n && value_char(c[i])) ++i;
    if (i >= n) return kIncomplete;
    double v = std::atof(std::string(reinterpret_cast<const char*>(c + start), i - start).c_str());
    uint8_t param = c[i++];
    bool last = upper_param(param);
    if (!last && !lower_param(param)) {
      m.length = i - 1;  // not PCL after all: stop before the stray byte
      return m;
    }
    uint8_t p = static_cast<uint8_t>(param | 0x20);
    if (prefix == '(' && group == 's' && p == 'h' && v > 0)
      m.width = static_cast<int>(
          std::lround(kUnitsPerInch / std::clamp(v, kPclFewestPerInch, kPclMostPerInch)));
    if (prefix == '(' && group == 's' && p == 'b') m.heavy = v > 0 ? 1 : 0;
    if (prefix == '&' && group == 'k' && p == 's')
      m.width = v == 2 ? kLaserCompressedWidth : v == 4 ? kEliteWidth : kPicaWidth;
    bool data = p == 'w' || (prefix == '&' && group == 'p' && p == 'x');
    if (last) {
      m.length = i + (data && v > 0 ? static_cast<size_t>(std::min(v, kPclLargestValue)) : 0);
      return m;
    }
  }
}

// ESC with a count of parameter bytes after the letter: ESC/P and IBM codes.
size_t escape_params(uint8_t letter) {
  switch (letter) {
    case 'x': case 'I': case 't': case 'm': case '*': case '!': case 'W': case '-':
    case 'S': case 'U': case 'w': case 'p': case 'k': case 'l': case 'Q': case 'N':
    case 'J': case 'j': case 'A': case '3': case '+': case 'a': case 'R': case 'r':
    case 'q': case 'C': case 'X': case '/': case 'i': case 's': case 'V': case 'h':
      return 1;
    case 'e': case 'f': case '$': case '\\':
      return 2;
    default:
      return 0;
  }
}

CodeMeaning read_escape_letter(const uint8_t* c, size_t n) {
  uint8_t letter = c[1];
  size_t want = 2 + escape_params(letter);
  if (n < want) return kIncomplete;
  uint8_t v = want > 2 ? c[2] : 0;
  switch (letter) {
    case '@': case 'E': return reset(2);  // ESC/P initialise; PCL reset
    case 'P': case ']': case kDc2: case kDc3: return pitch(2, kPicaWidth);
    case 'M': case ':': return pitch(2, kEliteWidth);
    case kShiftIn: case kDc4: case '[': return pitch(2, kCompressedWidth);
    case 'G': case '1': case 'n': return quality(2, true);
    case 'H': case 'F': case '0': return quality(2, false);
    case 'x': return quality(3, (v & 1) != 0);
    case 'I': return quality(3, (v & 2) != 0);
    case '*': return quality(3, v == '2' || v == 2);  // the Toshiba's quality select
    case '!': {
      CodeMeaning m = quality(3, (v & 0x18) != 0);
      m.width = (v & 4) ? kCompressedWidth : (v & 1) ? kEliteWidth : kPicaWidth;
      return m;
    }
    case 'C': return v == 0 ? (n < 4 ? kIncomplete : done(4)) : done(3);
    default: return done(want);
  }
}

}  // namespace

CodeMeaning read_code(const uint8_t* c, size_t n) {
  if (n == 0) return kIncomplete;
  if (c[0] == kSub) {  // the Panasonic's SUB 2; a lone SUB is nothing
    if (n < 2) return kIncomplete;
    return done(c[1] == '2' ? 2 : 1);
  }
  if (n < 2) return kIncomplete;
  if (c[0] == kFs) return c[1] == '@' ? reset(2) : done(2);  // NEC and Epson FS codes
  uint8_t letter = c[1];
  switch (letter) {
    case 'K': case 'L': case 'Y': case 'Z': case '^':  // bit images: a count, then data
      if (n < 4) return kIncomplete;
      return done(4 + c[2] + 256u * c[3]);
    case 'D': case 'B':  // tab stops, ended by NUL
      for (size_t i = 2; i < n; ++i)
        if (c[i] == 0) return done(i + 1);
      return kIncomplete;
    default:
      break;
  }
  if (letter == '(' ) {
    if (n < 3) return kIncomplete;
    uint8_t k = c[2];
    if ((k >= 'A' && k <= 'Z') || k == '-' || k == '^') {  // ESC/P2: a letter and a length
      if (n < 5) return kIncomplete;
      return done(5 + c[3] + 256u * c[4]);
    }
    return read_pcl(c, n);
  }
  if (letter == '*') {
    if (n < 3) return kIncomplete;
    if (lower_param(c[2])) return read_pcl(c, n);
  }
  if (letter == '&' || letter == ')' || letter == '%' || letter == '"') return read_pcl(c, n);
  return read_escape_letter(c, n);
}

PageInterpreter::PageInterpreter(uint16_t page_length, uint32_t clip_width, PageText text,
                                 Sink sink, const OwnCodes& own)
    : page_length_(page_length ? page_length : 1),
      clip_width_(clip_width),
      text_(text),
      sink_(std::move(sink)) {
  add_own(own.pica, 0);
  add_own(own.compress, 1);
  add_own(own.nlq, 2);
}

// An entry means what its name says; what else its bytes do (a quality with the pitch)
// is read as any code is. Only entries that begin with a control byte can be told from
// text.
void PageInterpreter::add_own(const std::vector<uint8_t>& bytes, int kind) {
  if (bytes.empty() || bytes[0] >= 0x20) return;
  CodeMeaning m = done(bytes.size());
  PageInterpreter probe(1, 0, PageText::cp437, [](const Page&) {});
  probe.feed(bytes.data(), bytes.size());
  PrintStyle read = probe.style();
  if (kind == 0) {
    m.width = kPicaWidth;
    m.heavy = read.heavy ? 1 : 0;
  } else if (kind == 1) {
    m.width = read.width < kPicaWidth ? read.width : kCompressedWidth;
    m.heavy = read.heavy ? 1 : 0;
  } else {
    m.heavy = 1;
  }
  own_.push_back({bytes, m});
}

namespace {

bool plain_ascii(uint8_t b) { return b >= 0x20 && b < 0x7F; }

}  // namespace

void PageInterpreter::feed(const uint8_t* data, size_t count) {
  for (size_t i = 0; i < count;) {
    // Plain ASCII between codes, most of every job, straight to its cells.
    if (plain_ascii(data[i]) && skip_ == 0 && code_.empty() && !utf8_.pending()) {
      size_t end = i + 1;
      while (end < count && plain_ascii(data[end])) ++end;
      place_ascii(data + i, end - i);
      i = end;
    } else {
      take(data[i++]);
    }
  }
}

// What place() does for each, in one pass.
void PageInterpreter::place_ascii(const uint8_t* text, size_t count) {
  top_of_sheet_ = false;
  after_form_feed_ = false;
  const uint16_t width = style_.width;
  const bool heavy = style_.heavy;
  std::vector<PageCell>* cells = nullptr;
  for (size_t i = 0; i < count; ++i) {
    uint32_t x = x_;
    x_ += width;
    if (text[i] == ' ' || x_ > clip_width_) continue;
    if (!cells) cells = &line_here().cells;
    cells->push_back({text[i], x, width, heavy});
  }
  if (cells) drawn_ = true;
}

void PageInterpreter::take(uint8_t b) {
  if (skip_ > 0) {
    --skip_;
    return;
  }
  if (!code_.empty()) {
    code_.push_back(b);
    run_code();
    return;
  }
  char32_t chars[4];
  if (text_ == PageText::utf8 && b < 0x80 && utf8_.pending()) {
    // A character cut short: its bytes show as replacements, and this byte is read afresh.
    int n = utf8_.finish(chars);
    for (int i = 0; i < n; ++i) put_char(chars[i]);
  }
  bool own_start = false;
  for (const Own& o : own_) own_start = own_start || o.bytes[0] == b;
  if (b == kEsc || b == kFs || b == kSub || own_start) {
    code_.push_back(b);
    run_code();
    return;
  }
  if (b < 0x20) return control(b);
  if (text_ == PageText::cp437 || b < 0x80) return put_char(cp437_to_unicode(b));
  int n = utf8_.feed(b, chars);
  for (int i = 0; i < n; ++i) put_char(chars[i]);
}

// True when the code in progress is, or may become, one of the user's own.
bool PageInterpreter::run_own_code() {
  bool longer = false;
  for (const Own& o : own_) {
    if (o.bytes.size() < code_.size() ||
        !std::equal(code_.begin(), code_.end(), o.bytes.begin()))
      continue;
    if (o.bytes.size() > code_.size()) {
      longer = true;
      continue;
    }
    if (o.meaning.width > 0) style_.width = static_cast<uint16_t>(o.meaning.width);
    if (o.meaning.heavy >= 0) style_.heavy = o.meaning.heavy == 1;
    code_.clear();
    return true;
  }
  return longer;
}

void PageInterpreter::run_code() {
  if (!own_.empty() && run_own_code()) return;
  uint8_t first = code_[0];
  if (first != kEsc && first != kFs && first != kSub) {
    // It began like one of the user's codes and is not: a control byte and what follows.
    std::vector<uint8_t> rest(code_.begin() + 1, code_.end());
    code_.clear();
    control(first);
    for (uint8_t b : rest) take(b);
    return;
  }
  CodeMeaning m = read_code(code_.data(), code_.size());
  if (m.kind == CodeMeaning::incomplete) {
    if (code_.size() >= kLongestCode) code_.clear();
    return;
  }
  if (m.reset) style_ = PrintStyle{};
  if (m.width > 0) style_.width = static_cast<uint16_t>(m.width);
  if (m.heavy >= 0) style_.heavy = m.heavy == 1;
  std::vector<uint8_t> rest;
  if (m.length < code_.size()) rest.assign(code_.begin() + m.length, code_.end());
  else skip_ = m.length - code_.size();
  code_.clear();
  for (uint8_t b : rest) take(b);
}

void PageInterpreter::control(uint8_t b) {
  switch (b) {
    case kReturn: x_ = 0; break;
    case kLineFeed: line_feed(); break;
    case kFormFeed: form_feed(); break;
    case kBackspace: x_ = x_ > style_.width ? x_ - style_.width : 0; break;
    case kTab: {
      uint32_t stop = static_cast<uint32_t>(style_.width) * kTabColumns;
      x_ = (x_ / stop + 1) * stop;
      break;
    }
    case kShiftIn: case kGs: style_.width = kCompressedWidth; break;  // GS: the Okidata's
    case kDc2: case kRs: style_.width = kPicaWidth; break;
    default: break;  // other control bytes print nothing
  }
}

void PageInterpreter::put_char(char32_t ch) {
  if (text_ == PageText::utf8 && ch >= 0x80 && !char_printable(ch)) return;
  // A combining mark sits on the character before it; a wide character takes two cells.
  int columns = text_ == PageText::utf8 ? char_columns(ch) : 1;
  if (columns == 0) {
    if (x_ < style_.width) return;
    uint32_t x = x_ - style_.width;
    if (x + style_.width > clip_width_) return;
    line_here().cells.push_back({ch, x, style_.width, style_.heavy});
    return;
  }
  place(ch, columns);
}

void PageInterpreter::place(char32_t ch, int columns) {
  uint32_t x = x_;
  x_ += static_cast<uint32_t>(style_.width) * columns;
  top_of_sheet_ = false;
  after_form_feed_ = false;
  if (ch == ' ' || x_ > clip_width_) return;  // blanks only move on; past the edge is clipped
  line_here().cells.push_back({ch, x, style_.width, style_.heavy});
  drawn_ = true;
}

// The line the print head stands on; lines of earlier pages are reused, their cells' room
// with them.
PageLine& PageInterpreter::line_here() {
  while (page_.lines.size() <= row_) {
    page_.lines.emplace_back();
    if (spare_.empty()) continue;
    std::swap(page_.lines.back(), spare_.back());
    spare_.pop_back();
  }
  return page_.lines[row_];
}

void PageInterpreter::line_feed() {
  x_ = 0;  // the engine ends its lines with CR LF; a bare LF starts the line too
  // The engine ends a page's last line after its form feed: that line end belongs to the
  // page before, so every page starts on its first line.
  if (after_form_feed_) {
    after_form_feed_ = false;
    return;
  }
  top_of_sheet_ = false;
  if (++row_ < page_length_) return;
  // Continuous paper: past the last line is the top of the next sheet.
  drawn_ = true;
  end_page();
  after_overflow_ = true;
}

void PageInterpreter::form_feed() {
  // At the top of a sheet that running past the last line brought, there is nothing to
  // eject.
  if (top_of_sheet_ && after_overflow_) return;
  drawn_ = true;
  end_page();
  after_form_feed_ = true;
}

void PageInterpreter::end_page() {
  if (drawn_) {
    sink_(page_);
    ++pages_out_;
  }
  for (PageLine& line : page_.lines) {
    line.cells.clear();
    spare_.push_back(std::move(line));
  }
  page_.lines.clear();
  row_ = 0;
  x_ = 0;
  drawn_ = false;
  top_of_sheet_ = true;
  after_overflow_ = false;
  after_form_feed_ = false;
}

void PageInterpreter::finish() {
  char32_t chars[4];
  int n = utf8_.finish(chars);
  for (int i = 0; i < n; ++i) put_char(chars[i]);
  code_.clear();
  skip_ = 0;
  if (drawn_) end_page();
}

void append_utf8(std::string& out, char32_t cp) {
  uint8_t b[4];
  int n = encode_utf8(cp, b);
  out.append(reinterpret_cast<const char*>(b), static_cast<size_t>(n));
}

std::vector<std::string> page_text(const Page& page, uint16_t column_width) {
  std::vector<std::string> out;
  for (const PageLine& line : page.lines) {
    std::vector<char32_t> cols;
    for (const PageCell& c : line.cells) {
      size_t col = (c.x + column_width / 2) / column_width;
      if (cols.size() <= col) cols.resize(col + 1, U' ');
      cols[col] = c.ch;
    }
    std::string s;
    for (char32_t ch : cols) append_utf8(s, ch);
    out.push_back(s);
  }
  return out;
}

}  // namespace qv
