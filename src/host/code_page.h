// The printer's code page: how the characters of formatted text become the bytes a
// raw destination gets. Code page 437 is the program's own; another one is any that
// iconv knows with one byte a character, or UTF-8.
#pragma once

#include <cstdint>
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
    for (int i = 0; i < e.n; ++i) out[i] = e.b[i];
    return e.n;
  }
  // The bytes for a character that takes `columns` columns (0 to 2): in UTF-8 the
  // character; in a code page its byte, else a transliteration of as many columns, else
  // one '?' a column. Characters that are not shown (controls) count as lacking.
  int encode(char32_t c, int columns, uint8_t* out) {
    if (kind_ != Kind::utf8 && columns == 1 && c < kSmall && small_[c].n == 1) {
      out[0] = small_[c].b[0];  // asked before
      return 1;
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
  // What U+0000 to U+07FF of one column give, once asked (n 0: not yet).
  static constexpr char32_t kSmall = 0x800;
  Bytes small_[kSmall];
  std::unordered_map<char32_t, Bytes> known_;  // this code page's characters and results
  std::unique_ptr<Converter> conv_;
};

}  // namespace qv
