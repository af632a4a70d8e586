// A plain formatter written from the printing rules alone, byte by byte over the whole
// file, sharing nothing with the fast one but the settings record: the answer the fast
// formatter's output is checked against. Slow on purpose: the output line is a plain
// vector, every byte is looked at once, nothing is cached.
//
// It covers one copy of one file without a header or a page range, as the job driver
// formats it, up to and including the carriage return after the file (no final form
// feed, no printer start or end codes).
//
// A file may be read as UTF-8, decoded here byte by byte: what code page 437 has goes
// as its byte, other characters take their display width in columns, each byte of no
// valid sequence is one replacement character. A combining mark is covered only right
// after an ASCII letter it composes with; other marks and characters of no width are not. The printer may take code page 437 (characters it lacks
// go as one '?' a column; transliterated ones are not covered) or UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <utf8proc.h>

#include "console/settings_record.h"

namespace qv::test {

struct ReferenceInspection {
  bool margin_known = true;
  uint16_t common_margin = 999;
};

struct ReferenceCoding {
  bool utf8_file = false;     // the file is read as UTF-8
  bool utf8_printer = false;  // the printer takes UTF-8, else code page 437
};

class ReferenceFormatter {
 public:
  ReferenceFormatter(const SettingsRecord& s, ReferenceInspection found = {}, ReferenceCoding coding = {})
      : s_(s), found_(found), coding_(coding) {
    left_ = s.compress_on == 1 ? s.compress_left_margin : s.left_margin;
    right_ = s.compress_on == 1 ? s.compress_right_margin : s.right_margin;
    // The line number takes six columns of the line; a right margin stays one at least.
    if (s.line_numbers_on && right_ != 0) right_ = right_ > 6 ? right_ - 6 : 1;
  }

  std::string format(const std::string& file) {
    out_.clear();
    start_file();
    if (coding_.utf8_file)
      decode(file);
    else
      for (unsigned char c : file) take(c);
    end_file();
    return out_;
  }

 private:
  enum Kind { plain, break_after, blank, tab_blank, tab_more };
  // A cell of the line: a code page 437 byte, or (u not 0) a character beyond it; a wide
  // character's second column is a tail.
  static constexpr char32_t kTail = 0xFFFFFFFF;
  struct Ch {
    uint8_t out;
    Kind kind;
    char32_t u = 0;
  };

  // ---- settings as numbers ----
  bool paging() const { return s_.printable_lines != 0; }
  uint32_t column() const { return left_ + 1 + static_cast<uint32_t>(line_.size()); }
  bool limited() const { return right_ != 0; }

  // ---- the output line ----
  void end_line_text() {
    if (number_space_) out_ += ' ';
    number_space_ = false;
    for (const Ch& c : line_) put_cell(c);
    line_.clear();
  }

  void form_feed_code() {
    const uint8_t* code = s_.printer_codes[code_form_feed];
    for (int i = 0; i < 9 && code[i] != 0xFF; ++i) out_ += static_cast<char>(code[i]);
  }

  // Counts the line just ended against the page; breaks the page when it is full.
  void count_line() {
    if (!paging()) return;
    ++line_count_;
    if (line_count_ < s_.printable_lines) return;
    bool feed = true;
    if (s_.print_mode == 0) {
      if (line_count_ < s_.page_length) return;
      feed = file_form_feed_;  // the printer's own page length moves the paper on
    }
    line_count_ = 0;
    if (feed) form_feed_code();
  }

  void new_output_line(bool input_line_starts) {
    end_line_text();
    count_line();
    if (input_line_starts) arm_skip();
    out_ += "\r\n";
    out_.append(left_, ' ');
    if (s_.line_numbers_on) {
      std::string digits = std::to_string(line_number_ % 100000);
      out_.append(5 - digits.size(), ' ');
      out_ += digits;
      // The space after the number is the line's first blank when there is no margin.
      if (left_ == 0)
        number_space_ = true;
      else
        out_ += ' ';
      ++line_number_;
    }
  }

  void arm_skip() {
    if (skip_armed_) return;
    skip_armed_ = true;
    bool margin = found_.margin_known && found_.common_margin < 999 &&
                  (right_ == 0 || found_.common_margin < right_);
    if (s_.delete_left_margin && margin)
      skip_ = found_.common_margin;
    else if (s_.trim_leading)
      skip_ = right_ ? right_ - 1 : 0xFFFFFFFFu;
    else
      skip_ = 0;
  }

  void trim_trailing_blanks() {
    if (left_ != 0) return;
    uint32_t limit = right_ ? right_ : 0xFFFFFFFFu;
    while (limit > 0 && !line_.empty() && (line_.back().out == ' ' || line_.back().out == '\t')) {
      line_.pop_back();
      --limit;
    }
    if (limit > 0 && line_.empty()) number_space_ = false;
  }

  // A character beyond the right margin: end the line at a break point found by looking
  // back over the line, or at the margin.
  void wrap(Ch c) {
    wrapped_ = true;
    if (c.kind == blank || c.kind == tab_blank) {  // the blank ends the line, dropped
      new_output_line(false);
      return;
    }
    size_t keep = line_.size(), move_from = line_.size();
    if (right_ >= 20) {
      long reach = static_cast<long>(right_) - static_cast<long>(left_) - 1;
      long looked = 0;
      for (size_t i = line_.size(); i > 0 && looked < reach; --i) {
        const Ch& b = line_[i - 1];
        if (b.kind == break_after) {
          keep = move_from = i;
          break;
        }
        if (b.kind == blank || b.kind == tab_blank || b.kind == tab_more) {
          size_t first = i - 1;  // the whole expanded tab goes with it
          while (first > 0 && line_[first].kind == tab_more) --first;
          if (first > 0) keep = first, move_from = i;  // a blank at the line's start is none
          break;
        }
        if (b.kind != tab_more) ++looked;
      }
    }
    std::vector<Ch> rest(line_.begin() + static_cast<long>(move_from), line_.end());
    line_.resize(keep);
    new_output_line(false);
    line_ = rest;
    line_.push_back(c);
  }

  void output(Ch c) {
    if (limited() && column() > right_) return wrap(c);
    line_.push_back(c);
  }

  void tab() {
    uint32_t p = column() - 1;
    uint32_t n = 8 - (p - s_.left_margin) % 8;  // stops from the uncompressed margin
    if (limited() && column() + n - 1 > right_) return wrap({' ', tab_blank});
    line_.push_back({' ', tab_blank});
    for (uint32_t i = 1; i < n; ++i) line_.push_back({' ', tab_more});
  }

  void blank_line_rule() {
    bool drop = (s_.print_mode == 2 && blank_run_ > 1) || (s_.print_mode == 3 && blank_run_ > 0);
    if (drop) {
      arm_skip();  // the next input line's blanks are still skipped
      return;
    }
    new_output_line(true);
    if (blank_run_ < 255) ++blank_run_;
  }

  void join() {
    after_break_ = true;
    arm_skip();
    output({' ', blank});
  }

  void line_feed() {
    skip_armed_ = false;
    trim_trailing_blanks();
    if (s_.lf_strip) {
      if (!after_break_) return join();
      new_output_line(true);
      if (blank_run_ < 255) ++blank_run_;
      return blank_line_rule();
    }
    after_break_ = true;
    if (s_.smart_mode == 1 && wrapped_) {
      wrapped_ = false;
      return join();
    }
    blank_line_rule();
  }

  void file_form_feed() {
    if (s_.print_mode != 0) return;  // only print mode 0 breaks pages at form feeds
    skip_armed_ = false;
    if (!paging()) return new_output_line(true);
    line_count_ = s_.page_length;
    file_form_feed_ = true;
    new_output_line(true);
    file_form_feed_ = false;
  }

  static bool breaks_after(uint8_t c) {
    return c == ',' || c == '.' || c == '-' || c == '_' || c >= 0x7B;
  }

  uint8_t translated(uint8_t c) const {
    if (!s_.box_mode || c < 0x7F) return c;
    static const char* const kGroups[11] = {
        "\xDA\xD5\xC9\xD6", "\xBF\xB8\xBB\xB7", "\xC0\xD4\xC8\xD3", "\xD9\xBE\xBC\xBD",
        "\xC5\xD8\xCE\xD7", "\xB3\xBA",         "\xC4\xCD",         "\xC3\xC6\xCC\xC7",
        "\xB4\xB5\xB9\xB6", "\xC2\xD1\xCB\xD2", "\xC1\xCF\xCA\xD0"};
    for (int g = 0; g < 11; ++g)
      for (const char* b = kGroups[g]; *b; ++b)
        if (static_cast<uint8_t>(*b) == c) return s_.box_table[g];
    return s_.box_table[11];
  }

  void take(uint8_t c) {
    if (skip_ > 0) {
      if (c == ' ' || c == '\t') {
        --skip_;
        return;
      }
      skip_ = 0;
    }
    if (c == '\r' || c == 0xFF) return;
    if (c == '\n') return line_feed();
    if (c == 0x0C) return file_form_feed();
    if (c < 0x20 && c != '\t' && s_.filter_on) return;
    blank_run_ = 0;
    after_break_ = false;
    if (c == '\t') return tab();
    Kind k = c == ' ' ? blank : breaks_after(c) ? break_after : plain;
    output({translated(c), k});
  }

  // ---- UTF-8 ----
  static void append_utf8(std::string& out, char32_t u) {
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | u >> 6);
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
      out += static_cast<char>(0xE0 | u >> 12);
      out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | u >> 18);
      out += static_cast<char>(0x80 | (u >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }

  // The characters of code page 437 from 7Fh up (7Fh is the house).
  static char32_t glyph(uint8_t b) {
    static const char16_t kHigh[129] = {
        0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB,
        0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6,
        0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
        0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC,
        0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
        0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
        0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
        0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553,
        0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
        0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E,
        0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
        0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};
    return kHigh[b - 0x7F];
  }
  // The byte from 7Fh up whose character u is, or -1.
  static int byte_of(char32_t u) {
    for (int b = 0x7F; b <= 0xFF; ++b)
      if (glyph(static_cast<uint8_t>(b)) == u) return b;
    return -1;
  }

  void put_cell(const Ch& c) {
    if (c.u == kTail) return;  // the wide character's first column gave it
    if (!coding_.utf8_printer) {
      if (c.u == 0) {
        out_ += static_cast<char>(c.out);
      } else {
        out_.append(columns(c.u), '?');
      }
      return;
    }
    char32_t u = c.u != 0 ? c.u : c.out < 0x7F ? c.out : glyph(c.out);
    append_utf8(out_, u);
  }

  static int columns(char32_t u) { return utf8proc_charwidth(static_cast<utf8proc_int32_t>(u)) == 2 ? 2 : 1; }

  // Breaks after: wide text anywhere, punctuation and symbols; not letters, marks, digits.
  static bool char_breaks_after(char32_t u) {
    if (columns(u) == 2) return true;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(u))) {
      case UTF8PROC_CATEGORY_LU: case UTF8PROC_CATEGORY_LL: case UTF8PROC_CATEGORY_LT:
      case UTF8PROC_CATEGORY_LM: case UTF8PROC_CATEGORY_LO: case UTF8PROC_CATEGORY_MN:
      case UTF8PROC_CATEGORY_MC: case UTF8PROC_CATEGORY_ME: case UTF8PROC_CATEGORY_ND:
      case UTF8PROC_CATEGORY_NL: case UTF8PROC_CATEGORY_NO:
        return false;
      default:
        return true;
    }
  }

  // A character beyond code page 437: text to the line rules, placed in its columns; one
  // that would cross the right margin starts the next line.
  void take_char(char32_t u) {
    skip_ = 0;
    blank_run_ = 0;
    after_break_ = false;
    // The no-break space is code page 437's FFh (box translation takes it as any byte from
    // 7Fh up), a blank that is no break point.
    if (u == 0xA0) return output({translated(0xFF), plain});
    int w = columns(u);
    Kind k = char_breaks_after(u) ? break_after : plain;
    if (w == 1) return output({'?', k, u});
    if (limited() && column() + 1 > right_) {
      wrap({'?', plain, u});
      line_.pop_back();
      if (column() + 1 > right_ && !line_.empty()) new_output_line(false);
    }
    line_.push_back({'?', plain, u});
    line_.push_back({'?', k, kTail});
  }

  // A combining mark right after a letter of ASCII, composing with it: the line holds the
  // one character it makes, as if the file had held that character.
  bool compose_with_last(char32_t mark) {
    if (line_.empty() || line_.back().u != 0 || line_.back().out >= 0x80) return false;
    utf8proc_int32_t pair[2] = {line_.back().out, static_cast<utf8proc_int32_t>(mark)};
    if (utf8proc_normalize_utf32(pair, 2, UTF8PROC_COMPOSE) != 1) return false;
    char32_t u = static_cast<char32_t>(pair[0]);
    line_.pop_back();
    int b = byte_of(u);
    if (b >= 0 && b < 0xFF) {
      uint8_t c = static_cast<uint8_t>(b);
      line_.push_back({translated(c), breaks_after(c) ? break_after : plain});
    } else {
      line_.push_back({'?', char_breaks_after(u) ? break_after : plain, u});
    }
    return true;
  }

  void take_code_point(char32_t u, bool first) {
    if (first && u == 0xFEFF) return;  // the byte-order mark
    if (utf8proc_category(static_cast<utf8proc_int32_t>(u)) == UTF8PROC_CATEGORY_MN && compose_with_last(u)) {
      skip_ = 0;
      return;
    }
    if (u < 0x80) return take(static_cast<uint8_t>(u));
    int b = byte_of(u);
    if (b >= 0 && b < 0xFF) return take(static_cast<uint8_t>(b));
    take_char(u == 0xFEFF ? 0xFFFD : u);
  }

  // Each byte that starts no valid sequence, or a sequence cut short, is one U+FFFD.
  void decode(const std::string& file) {
    size_t i = 0;
    bool first = true;
    while (i < file.size()) {
      uint8_t b = static_cast<uint8_t>(file[i]);
      int need = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
      char32_t u = b;
      size_t n = 1;
      bool valid = need >= 0;
      if (need > 0) {
        u = b & (0x3F >> need);
        for (int k = 1; k <= need && valid; ++k) {
          uint8_t lo = 0x80, hi = 0xBF;
          if (k == 1 && b == 0xE0) lo = 0xA0;
          if (k == 1 && b == 0xED) hi = 0x9F;
          if (k == 1 && b == 0xF0) lo = 0x90;
          if (k == 1 && b == 0xF4) hi = 0x8F;
          uint8_t c = i + k < file.size() ? static_cast<uint8_t>(file[i + k]) : 0;
          valid = c >= lo && c <= hi;
          u = u << 6 | (c & 0x3F);
          n = static_cast<size_t>(k) + 1;
        }
      }
      if (!valid) u = 0xFFFD, n = 1;
      take_code_point(u, first);
      first = false;
      i += n;
    }
  }

  void start_file() {
    if (s_.line_numbers_on || left_ != 0)
      new_output_line(true);
    else
      arm_skip();
  }

  void end_file() {
    end_line_text();
    out_ += '\r';
  }

  const SettingsRecord& s_;
  ReferenceInspection found_;
  ReferenceCoding coding_;
  uint32_t left_ = 0, right_ = 0;
  std::vector<Ch> line_;
  bool number_space_ = false;
  std::string out_;
  uint32_t line_number_ = 1;
  uint32_t line_count_ = 1;
  uint32_t skip_ = 0;
  bool skip_armed_ = false, after_break_ = false, wrapped_ = false, file_form_feed_ = false;
  uint32_t blank_run_ = 0;
};

}  // namespace qv::test
