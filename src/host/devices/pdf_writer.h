// The objects of a PDF file written one after another, and the cross-reference table that
// finds them; streams are packed with zlib where it is there. Bytes go out whenever the
// caller flushes, so a long document never sits in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Deflater;

class PdfWriter {
 public:
  // Takes the file's bytes; false stops the document (a write error).
  using Out = std::function<bool(const uint8_t* data, size_t count)>;
  explicit PdfWriter(Out out);
  ~PdfWriter();

  uint32_t reserve();  // a new object's number, for objects written later
  // An object whose body (a dictionary, an array) is given whole.
  void object(uint32_t number, std::string_view body);
  // A stream object; dict holds its entries beside /Length and /Filter.
  void stream(uint32_t number, std::string_view dict, std::string_view data);
  // The same for a body packed (or not) beforehand.
  void stream_body(uint32_t number, std::string_view dict, std::string_view body, bool packed);
  // Sends what is written so far; false once any write has failed.
  bool flush();
  // The cross-reference table and trailer, and a last flush.
  bool finish(uint32_t root, uint32_t info);

 private:
  void begin(uint32_t number);

  Out out_;
  std::string buffer_;
  std::unique_ptr<Deflater> deflater_;
  std::string packed_;
  uint64_t sent_ = 0;  // bytes out before buffer_
  std::vector<uint64_t> offsets_{0};  // by object number; object 0 is the free list's head
  bool failed_ = false;
};

// Numbers as PDF content writes them: at most four decimals (or as many as asked), no
// trailing zeros.
void append_number(std::string& out, double value, int decimals = 4);
// The value append_number writes.
double round_to(double value, int decimals = 4);
// A PDF name's or text's pieces.
void append_hex16(std::string& out, uint32_t value);  // four hex digits
// A character as UTF-16 in hex: four digits, or eight for a surrogate pair.
void append_utf16_hex_units(std::string& out, char32_t c);
// Text (UTF-8) as a PDF text string: UTF-16 with its byte order mark, in hex.
std::string pdf_text_string(std::string_view utf8);

}  // namespace qv
