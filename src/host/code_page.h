// The printer's code page: how the characters of formatted text become the bytes a
// raw destination gets. Code page 437 is the program's own; another one is any that
// iconv knows with one byte a character, or UTF-8.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qv {

// QUORVANIX_CODEPAGE, or nullptr when it is not set.
const char* code_page_from_environment();

class CodePage {
 public:
  CodePage();  // code page 437
  ~CodePage();
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  // Takes "437" or "cp437", "utf-8", or a name iconv knows for a one-byte code page
  // (cp850, cp858, cp1252, iso-8859-1, iso-8859-15, ...). False with a one-line error,
  // leaving the code page as it was.
  bool select(std::string_view name, std::string& error);
  const std::string& name() const { return name_; }
  bool is_cp437() const { return kind_ == Kind::cp437; }
  bool is_utf8() const { return kind_ == Kind::utf8; }

  // Room enough for what one character gives.
  static constexpr int kMaxBytes = 8;
  // The bytes for a byte of code page 437 text: itself below 80h (controls pass, they
  // may be the printer's), its character in this code page from 80h up.
  int from_cp437(uint8_t b, uint8_t* out) const {
    const Bytes& e = cp437_[b];
    std::memcpy(out, e.b, sizeof e.b);  // a fixed copy: out has kMaxBytes of room
    return e.n;
  }
  // A one-byte code page (not UTF-8): then single_byte answers most characters.
  bool one_byte() const { return kind_ != Kind::utf8; }
  // In a one-byte code page: the byte of code page 437's byte b, and the byte of a
  // character of one column asked before, else 0 (then encode answers).
  uint8_t byte_from_cp437(uint8_t b) const { return cp437_[b].b[0]; }
  uint8_t single_byte(char32_t c) const { return c < kSmall ? single_[c] : 0; }
  // Any code page: the bytes of a character of one column asked before, else 0.
  int known(char32_t c, uint8_t* out) const {
    if (c >= kSmall) return 0;
    std::memcpy(out, small_[c].b, sizeof small_[c].b);  // a fixed copy: out has kMaxBytes
    return small_[c].n;
  }
  // The bytes for a character that takes `columns` columns (0 to 2): in UTF-8 the
  // character; in a code page its byte, else a transliteration of as many columns, else
  // one '?' a column. Characters that are not shown (controls) count as lacking.
  int encode(char32_t c, int columns, uint8_t* out) {
    if (columns == 1 && c < kSmall && small_[c].n != 0) {  // asked before
      std::memcpy(out, small_[c].b, sizeof small_[c].b);
      return small_[c].n;
    }
    return encode_new(c, columns, out);
  }

 private:
  enum class Kind : uint8_t { cp437, utf8, iconv };
  struct Bytes {
    uint8_t n = 0;
    uint8_t b[3] = {};
  };
  struct Converter;
  int encode_new(char32_t c, int columns, uint8_t* out);
  int lookup(char32_t c, int columns, uint8_t* out);
  Bytes transliterate(char32_t c, int columns) const;
  void fill_cp437_table();

  Kind kind_ = Kind::cp437;
  std::string name_ = "437";
  Bytes cp437_[256];
  // What U+0000 to U+07FF of one column give, once asked (n 0: not yet; in a one-byte
  // code page only what is its one byte).
  static constexpr char32_t kSmall = 0x800;
  Bytes small_[kSmall];
  uint8_t single_[kSmall];  // the same where it is one byte, else 0
  std::unordered_map<char32_t, Bytes> known_;  // this code page's characters and results
  std::unique_ptr<Converter> conv_;
};

}  // namespace qv
