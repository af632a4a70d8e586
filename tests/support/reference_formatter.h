// A plain formatter written from the printing rules alone, byte by byte over the whole
// file, sharing nothing with the fast one but the settings record: the answer the fast
// formatter's output is checked against. Slow on purpose: the output line is a plain
// vector, every byte is looked at once, nothing is cached.
//
// It covers one copy of one file without a header or a page range, as the job driver
// formats it, up to and including the carriage return after the file (no final form
// feed, no printer start or end codes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/settings_record.h"

namespace qv::test {

struct ReferenceInspection {
  bool margin_known = true;
  uint16_t common_margin = 999;
};

class ReferenceFormatter {
 public:
  ReferenceFormatter(const SettingsRecord& s, ReferenceInspection found = {})
      : s_(s), found_(found) {
    left_ = s.compress_on == 1 ? s.compress_left_margin : s.left_margin;
    right_ = s.compress_on == 1 ? s.compress_right_margin : s.right_margin;
    // The line number takes six columns of the line; a right margin stays one at least.
    if (s.line_numbers_on && right_ != 0) right_ = right_ > 6 ? right_ - 6 : 1;
  }

  std::string format(const std::string& file) {
    out_.clear();
    start_file();
    for (unsigned char c : file) take(c);
    end_file();
    return out_;
  }

 private:
  enum Kind { plain, break_after, blank, tab_blank, tab_more };
  struct Ch {
    uint8_t out;
    Kind kind;
  };

  // ---- settings as numbers ----
  bool paging() const { return s_.printable_lines != 0; }
  uint32_t column() const { return left_ + 1 + static_cast<uint32_t>(line_.size()); }
  bool limited() const { return right_ != 0; }

  // ---- the output line ----
  void end_line_text() {
    if (number_space_) out_ += ' ';
    number_space_ = false;
    for (const Ch& c : line_) out_ += static_cast<char>(c.out);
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
