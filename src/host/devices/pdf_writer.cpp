// Writing PDF objects; see pdf_writer.h.
#include "host/devices/pdf_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "host/devices/pdf_packer.h"
#include "host/utf8_text.h"

namespace qv {

namespace {

// Collects PDF objects in a buffer, hands it to the output callback in pieces of about this size,
// and ends with the cross-reference table and trailer. reserve gives out a number first, so
// objects can refer to each other before they are written. An object's offset is the bytes already
// sent plus its place in the buffer, so all output has to pass through buffer_. A refused write is
// remembered in failed_, and later flushes and finish report it.
constexpr size_t kFlushAt = 64 * 1024;

}  // namespace

namespace {

void append_unsigned(std::string& out, uint64_t v) {
  char text[24];
  auto r = std::to_chars(text, text + sizeof text, v);
  out.append(text, r.ptr);
}

}  // namespace

// Halves round away from zero, and decimals is held to 0 to 9: 1.23456 at 3 gives 1.235.
double round_to(double value, int decimals) {
  static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  double scale = kScales[std::clamp(decimals, 0, 9)];
  return std::round(value * scale) / scale;
}

void append_number(std::string& out, double value, int decimals) {
  double rounded = round_to(value, decimals);
  if (rounded == 0) rounded = 0;  // no "-0"
  char text[48];
  // Fixed notation, because PDF numbers have no exponent form.
  auto r = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, decimals);
  // Trimming counts on a decimal point being there: 12.500 becomes 12.5, while 12.000 loses its
  // zeros and then the point.
  char* end = r.ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  out.append(text, end);
}

// Writes four digits from the low 16 bits, so 0x41 gives 0041.
void append_hex16(std::string& out, uint32_t value) {
  static const char digits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out += digits[value >> shift & 0xF];
}

void append_utf16_hex_units(std::string& out, char32_t c) {
  if (c > 0xFFFF) {
    // Above 0xFFFF a surrogate pair is needed: U+1F600 leaves 0xF600, which splits into D83D and
    // DE00.
    c -= 0x10000;
    append_hex16(out, 0xD800 + (c >> 10));
    append_hex16(out, 0xDC00 + (c & 0x3FF));
  } else {
    append_hex16(out, c);
  }
}

// Gives a hex string in big-endian UTF-16 after its byte-order mark, so brackets in the text need
// no escaping: "A" gives <FEFF0041>.
std::string pdf_text_string(std::string_view utf8) {
  std::string out = "<FEFF";
  Utf8Decoder decoder;
  char32_t chars[4];
  auto add = [&](char32_t c) { append_utf16_hex_units(out, c); };
  for (char b : utf8) {
    int n = decoder.feed(static_cast<uint8_t>(b), chars);
    for (int i = 0; i < n; ++i) add(chars[i]);
  }
  int n = decoder.finish(chars);
  for (int i = 0; i < n; ++i) add(chars[i]);
  return out + ">";
}

PdfWriter::~PdfWriter() = default;

PdfWriter::PdfWriter(Out out) : out_(std::move(out)), deflater_(std::make_unique<Deflater>()) {
  // The binary comment tells transfer programs the file is not text.
  buffer_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
}

// The number is the index into offsets_. Each one reserved must be written before finish, or its
// table entry keeps offset 0.
uint32_t PdfWriter::reserve() {
  offsets_.push_back(0);
  return static_cast<uint32_t>(offsets_.size() - 1);
}

void PdfWriter::begin(uint32_t number) {
  // Taken before the header is added, so it points at the object's number.
  offsets_[number] = sent_ + buffer_.size();
  append_unsigned(buffer_, number);
  buffer_ += " 0 obj\n";
}

void PdfWriter::object(uint32_t number, std::string_view body) {
  begin(number);
  buffer_ += body;
  buffer_ += "\nendobj\n";
  if (buffer_.size() >= kFlushAt) flush();
}

void PdfWriter::stream(uint32_t number, std::string_view dict, std::string_view data) {
  size_t length = 0;
  bool packed = deflater_->pack(data, packed_, length);
  // packed_ is reused and can be longer than this stream, so only its first length bytes count; if
  // packing fails the data goes out as it is.
  stream_body(number, dict, packed ? std::string_view(packed_.data(), length) : data, packed);
}

void PdfWriter::stream_body(uint32_t number, std::string_view dict, std::string_view body,
                            bool packed) {
  begin(number);
  buffer_ += "<<";
  buffer_ += dict;
  buffer_ += packed ? " /Filter /FlateDecode /Length " : " /Length ";
  // The length covers the body alone, not the line break before endstream.
  append_unsigned(buffer_, body.size());
  buffer_ += ">>\nstream\n";
  buffer_ += body;
  buffer_ += "\nendstream\nendobj\n";
  if (buffer_.size() >= kFlushAt) flush();
}

bool PdfWriter::flush() {
  if (!failed_ && !buffer_.empty())
    failed_ = !out_(reinterpret_cast<const uint8_t*>(buffer_.data()), buffer_.size());
  // Counted even after a failure, when the bytes are dropped: the buffer stays small and offsets
  // keep rising.
  sent_ += buffer_.size();
  buffer_.clear();
  return !failed_;
}

bool PdfWriter::finish(uint32_t root, uint32_t info) {
  // Noted before the table is added; flushes inside the loop do not change it.
  uint64_t xref = sent_ + buffer_.size();
  buffer_ += "xref\n0 ";
  append_unsigned(buffer_, offsets_.size());
  buffer_ += "\n0000000000 65535 f \n";
  char entry[24];
  for (size_t i = 1; i < offsets_.size(); ++i) {
    // Each entry is 20 bytes, the fixed width by which readers find an object's entry.
    std::snprintf(entry, sizeof entry, "%010llu 00000 n \n",
                  static_cast<unsigned long long>(offsets_[i]));
    buffer_ += entry;
    if (buffer_.size() >= kFlushAt) flush();
  }
  buffer_ += "trailer\n<< /Size ";
  append_unsigned(buffer_, offsets_.size());
  buffer_ += " /Root ";
  append_unsigned(buffer_, root);
  buffer_ += " 0 R /Info ";
  append_unsigned(buffer_, info);
  buffer_ += " 0 R >>\nstartxref\n";
  append_unsigned(buffer_, xref);
  buffer_ += "\n%%EOF\n";
  return flush();
}

}  // namespace qv
