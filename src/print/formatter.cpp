// The line formatter: one chunk of a text file into printer output.
//
// The unfinished output line is kept in the job record (line_text with a break class
// per character) until it ends, so word wrap, leading-blank skips and trailing-blank
// trims reach across chunk edges and a file prints the same however it is read. The
// word wrap looks back over that kept line, where an expanded tab is one blank and
// dropped bytes leave no trace, so breaks fall where the printed text says.
#include "print/formatter.h"

#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "print/abort_check.h"
#include "host/cp437.h"
#include "print/box_table.h"
#include "print/output.h"
#include "print/page_layout.h"
#include "print/print_core.h"
#include "print/text_run.h"
#include "print/two_byte_chars.h"
#include "print/utf8_cells.h"

namespace qv {

namespace {

constexpr uint8_t kCr = 0x0D, kLf = 0x0A, kTab = 0x09, kFf = 0x0C, kSpace = 0x20;
// The keyboard is looked at once every so many bytes taken; a key waiting is still
// seen within a fraction of a millisecond of formatting.
constexpr uint16_t kKeyInterval = 32;
constexpr uint32_t kNoLimit = 0xFFFFFFFFu;

// What a byte of the file is to the formatter.
enum ByteKind : uint8_t { k_text, k_break, k_space, k_tab, k_lf, k_ff, k_drop, k_control };

constexpr ByteKind kind_of(int c) {
  if (c == kCr || c == 0xFF) return k_drop;
  if (c == kTab) return k_tab;
  if (c == kLf) return k_lf;
  if (c == kFf) return k_ff;
  if (c < 0x20) return k_control;
  if (c == kSpace) return k_space;
  if (breaks_after(c)) return k_break;
  return k_text;
}

struct KindTable {
  ByteKind k[256];
  constexpr KindTable() : k() {
    for (int c = 0; c < 256; ++c) k[c] = kind_of(c);
  }
};
constexpr KindTable kKinds;
bool is_blank_byte(uint8_t b) { return b == kSpace || b == kTab; }

// The break class of a byte that joins the kept line as it is (text, break characters
// and the space), else kOwnStep.
constexpr uint8_t kOwnStep = 0xFF;
struct JoinTable {
  uint8_t c[256];
  constexpr JoinTable() : c() {
    for (int b = 0; b < 256; ++b) {
      ByteKind k = kind_of(b);
      c[b] = k == k_text ? brk::none : k == k_break ? brk::after : k == k_space ? brk::blank : kOwnStep;
    }
  }
};
constexpr JoinTable kJoins;

// Every byte as itself: the translation when there is no box table.
struct SameBytes {
  uint8_t b[256];
  constexpr SameBytes() : b() {
    for (int c = 0; c < 256; ++c) b[c] = static_cast<uint8_t>(c);
  }
};
constexpr SameBytes kSame;

// Formatted bytes go to the output area, except while pages before the range are
// skipped (those are formatted but never written) and while pages are only counted.
inline bool muted(const PrintJob& j) { return j.skipping || j.count_only; }

void emit(PrintCore& p, uint8_t b) {
  if (!muted(p.job)) out_byte(p, b);
}

struct Blanks {
  uint8_t b[256];
  constexpr Blanks() : b() {
    for (uint8_t& c : b) c = kSpace;
  }
};
constexpr Blanks kBlanks;

// Margins and held blanks: n spaces.
void emit_blanks(PrintCore& p, uint32_t n) {
  if (n == 0 || muted(p.job)) return;
  while (n > 0) {
    uint32_t k = n < sizeof kBlanks.b ? n : sizeof kBlanks.b;
    out_bytes_from_64(p, kBlanks.b, k);
    n -= k;
  }
}

constexpr uint8_t kLineEnd[2] = {kCr, kLf};

void emit_line_end(PrintCore& p) {
  if (!muted(p.job)) out_bytes(p, kLineEnd, 2);
}

void emit_held(PrintCore& p) {
  PrintJob& j = p.job;
  if (j.number_space) {
    emit(p, kSpace);
    j.number_space = false;
  }
  if (j.held_blanks) {
    emit_blanks(p, j.held_blanks);
    j.held_blanks = 0;
  }
}

// What goes before the kept line: a line number's space and held blanks, mostly none.
inline void emit_line_head(PrintCore& p) {
  if (p.job.number_space || p.job.held_blanks) emit_held(p);
}

// Writes the kept line out and empties it.
void emit_line(PrintCore& p) {
  PrintJob& j = p.job;
  emit_line_head(p);
  static_assert(sizeof j.line_text >= 64, "short lines go as fixed copies");
  if (j.line_len && !muted(j)) {
    if (j.cells_mapped || j.line_needs_cells)
      emit_cells(p, 0, j.line_len);
    else
      out_bytes_from_64(p, j.line_text, j.line_len);
  }
  j.line_len = 0;
  j.line_spilled = false;
  j.cluster_count = 0;
  j.line_chars = false;
  j.line_needs_cells = false;
}

void discard_line(PrintJob& j) {
  j.line_len = 0;
  j.cluster_count = 0;
  j.line_chars = false;
  j.line_needs_cells = false;
  j.held_blanks = 0;
  j.number_space = false;
  j.line_spilled = false;
}

// The kept line is full (a line wider than kLineKeep, or no right margin): write out
// its front. Trailing blanks stay, as a trim may still take them; a line of nothing
// but blanks is held as a count.
void spill(PrintCore& p) {
  PrintJob& j = p.job;
  int r = j.line_len;
  while (r > 0 && is_blank_byte(j.line_text[r - 1])) --r;
  if (r == 0) {
    j.held_blanks += j.line_len;
    j.line_len = 0;
    return;
  }
  int cut = r;
  // Keep half for the word wrap's look-back.
  if (j.eff_right != 0 && cut > kLineKeep / 2) cut = kLineKeep / 2;
  emit_line_head(p);
  if (!muted(j)) {
    if (j.cells_mapped || j.line_needs_cells)
      emit_cells(p, 0, static_cast<uint32_t>(cut));
    else
      out_bytes(p, j.line_text, static_cast<uint32_t>(cut));
  }
  j.line_len = static_cast<uint16_t>(j.line_len - cut);
  std::memmove(j.line_text, j.line_text + cut, j.line_len);
  std::memmove(j.line_brk, j.line_brk + cut, j.line_len);
  if (j.line_chars) std::memmove(j.line_cp, j.line_cp + cut, j.line_len * sizeof j.line_cp[0]);
  j.line_spilled = true;
}

inline void place(PrintCore& p, uint8_t b, uint8_t cls) {
  PrintJob& j = p.job;
  if (j.line_len == kLineKeep) spill(p);
  j.line_text[j.line_len] = b;
  j.line_brk[j.line_len] = cls;
  if (j.line_chars) j.line_cp[j.line_len] = 0;
  ++j.line_len;
  ++j.column;
}

// The leading-blank skip of an input line; once per input line.
void arm_skip(PrintCore& p) {
  PrintJob& j = p.job;
  const SettingsRecord& s = p.settings;
  if (j.skip_used) return;
  j.skip_used = true;
  bool margin_found = j.margin_known && j.common_margin < 999 &&
                      (j.eff_right == 0 || j.common_margin < j.eff_right);
  if (s.delete_left_margin && margin_found)
    j.skip_left = j.common_margin;
  else if (s.trim_leading)
    j.skip_left = j.eff_right ? j.eff_right - 1u : kNoLimit;
  else
    j.skip_left = 0;
}

// One step up of a number shown in five columns with leading blanks; false when it
// runs out of columns.
bool step_up(uint8_t* d) {
  for (int i = 4; i >= 0; --i) {
    if (d[i] == '9') {
      d[i] = '0';
      continue;
    }
    d[i] = d[i] == kSpace ? '1' : static_cast<uint8_t>(d[i] + 1);
    return true;
  }
  return false;
}

// The line number in five columns, as put_number shows it; mostly counted on from the
// last one rather than worked out again.
void update_number_text(PrintJob& j) {
  uint32_t n = j.line_number;
  bool next = j.number_text_valid && n == j.number_text_of + 1 && step_up(j.number_text);
  if (!next && !(j.number_text_valid && n == j.number_text_of)) {
    uint32_t v = n;
    for (int i = 4; i >= 0; --i) {
      j.number_text[i] = static_cast<uint8_t>('0' + v % 10);
      v /= 10;
    }
    for (int i = 0; i < 4 && j.number_text[i] == '0'; ++i) j.number_text[i] = kSpace;
  }
  j.number_text_of = n;
  j.number_text_valid = true;
}

void emit_line_number(PrintCore& p) {
  PrintJob& j = p.job;
  update_number_text(j);
  if (j.out_count + sizeof j.number_text <= static_cast<uint32_t>(kOutputCapacity)) {
    std::memcpy(output_base(p) + j.out_count, j.number_text, sizeof j.number_text);
    j.out_count = static_cast<uint16_t>(j.out_count + 5);
  } else {
    out_bytes(p, j.number_text, 5);
  }
}

// The line end, the left margin and the line number with its space as one fixed copy:
// the usual start of a printed line. False when it is not that (muted, a wide margin,
// an output area near full); then the bytes go one kind at a time.
constexpr uint32_t kHeadMargin = 32;
constexpr uint32_t kNumberWidth = 5;
bool emit_line_start_at_once(PrintCore& p) {
  PrintJob& j = p.job;
  constexpr uint32_t kMost = 2 + kHeadMargin + sizeof j.number_text + 1;  // fixed copies
  if (muted(j) || j.eff_left > kHeadMargin ||
      j.out_count + kMost > static_cast<uint32_t>(kOutputCapacity))
    return false;
  uint8_t* to = output_base(p) + j.out_count;
  to[0] = kCr;
  to[1] = kLf;
  std::memcpy(to + 2, kBlanks.b, kHeadMargin);
  uint32_t n = 2 + j.eff_left;
  if (p.settings.line_numbers_on) {
    update_number_text(j);
    std::memcpy(to + n, j.number_text, sizeof j.number_text);
    n += kNumberWidth;
    to[n] = kSpace;
    // Without a left margin the space may still be trimmed from an empty line.
    if (j.eff_left == 0)
      j.number_space = true;
    else
      ++n;
    ++j.line_number;
  }
  j.out_count = static_cast<uint16_t>(j.out_count + n);
  return true;
}

// Ends the output line: counts it (page break when due), then the line end, the left
// margin and the line number of the next one.
void new_output_line(PrintCore& p, bool input_line_start) {
  PrintJob& j = p.job;
  const SettingsRecord& s = p.settings;
  // After the range's last page nothing more is counted (the line-feed strip's empty
  // line makes two line ends, and a second page break would eject a blank sheet).
  if (j.range_done) return;
  emit_line(p);
  j.column = static_cast<uint16_t>(j.eff_left + 1);
  // In print mode 0 a break without a form feed leaves the paper to the printer, so
  // the line end that follows it is the last line's own, part of the page ending.
  bool ends_page_line = s.print_mode == 0 && !j.file_form_feed;
  uint32_t page = j.page_number;
  bool was_skipping = j.skipping;
  count_line(p);
  bool own_line_end = ends_page_line && j.page_number != page;
  // The page range is done: nothing of the next page goes out.
  if (j.range_done) {
    if (own_line_end) emit_line_end(p);
    return;
  }
  if (input_line_start) arm_skip(p);
  // Printing starts here: the skipped page's last line end is not printed either.
  bool line_end = !(own_line_end && was_skipping);
  if (line_end && emit_line_start_at_once(p)) return;
  if (line_end) emit_line_end(p);
  emit_blanks(p, j.eff_left);
  if (s.line_numbers_on) {
    if (!j.skipping) {
      if (!j.count_only) emit_line_number(p);
      // Without a left margin the space may still be trimmed from an empty line.
      if (j.eff_left == 0)
        j.number_space = true;
      else
        emit(p, kSpace);
    }
    ++j.line_number;
  }
}

void trim_trailing_blanks(PrintCore& p) {
  PrintJob& j = p.job;
  if (j.eff_left != 0) return;
  uint32_t limit = j.eff_right ? j.eff_right : kNoLimit;
  while (limit && j.line_len && is_blank_byte(j.line_text[j.line_len - 1])) {
    --j.line_len;
    --j.column;
    --limit;
  }
  if (j.line_len) return;
  uint32_t held = j.held_blanks < limit ? j.held_blanks : limit;
  j.held_blanks -= held;
  j.column = static_cast<uint16_t>(j.column - held);
  limit -= held;
  if (limit && j.held_blanks == 0 && !j.line_spilled) j.number_space = false;
}

// The last reach characters of the kept line (or all, when fewer) are ordinary ones,
// so the look-back would find no break point there: eight classes a step.
bool all_plain(const uint8_t* brks, int len, int reach) {
  int from = reach < len ? len - reach : 0;
  uint64_t any = 0;
  if (len - from >= 8) {  // text mostly has a break point among its last eight
    std::memcpy(&any, brks + len - 8, sizeof any);
    if (any) return false;
  }
  int i = from;
  for (; i + 8 <= len; i += 8) {
    uint64_t w;
    std::memcpy(&w, brks + i, sizeof w);
    any |= w;
  }
  for (; i < len; ++i) any |= brks[i];
  return any == 0;
}

// A character does not fit: break the line at the last blank or after the last break
// character within reach, or at the margin when there is none. False when the
// character is a blank, which ends the line and is dropped.
bool wrap_before(PrintCore& p, uint8_t cls) {
  PrintJob& j = p.job;
  if (cls == brk::blank || cls == brk::tab) {
    new_output_line(p, false);
    j.wrapped = true;
    return false;
  }
  int keep = j.line_len, move_from = j.line_len;
  int reach = static_cast<int>(j.eff_right) - static_cast<int>(j.eff_left) - 1;
  if (j.eff_right >= 20 && !all_plain(j.line_brk, j.line_len, reach)) {
    bool at_line_start_possible = !j.line_spilled && j.held_blanks == 0;
    int steps = 0;
    for (int i = j.line_len - 1; i >= 0 && steps < reach; --i) {
      uint8_t k = j.line_brk[i];
      if (k == brk::after) {
        keep = move_from = i + 1;
        break;
      }
      if (k == brk::blank || k == brk::tab || k == brk::tab_more) {
        int s = i;
        while (s > 0 && j.line_brk[s] == brk::tab_more) --s;
        // A blank at the very start of the line is no break point.
        if (s > 0 || !at_line_start_possible) {
          keep = s;
          move_from = i + 1;
        }
        break;
      }
      if (k != brk::tab_more) ++steps;
    }
  }
  int old_len = j.line_len;
  bool chars = j.line_chars;  // the line end below clears it; the moved part keeps them
  bool needs_cells = j.line_needs_cells;
  j.line_len = static_cast<uint16_t>(keep);
  new_output_line(p, false);
  int moved = old_len - move_from;
  if (moved > 0) {
    std::memmove(j.line_text, j.line_text + move_from, static_cast<size_t>(moved));
    std::memmove(j.line_brk, j.line_brk + move_from, static_cast<size_t>(moved));
    if (chars) {
      std::memmove(j.line_cp, j.line_cp + move_from, static_cast<size_t>(moved) * sizeof j.line_cp[0]);
      j.line_chars = true;
      j.line_needs_cells = needs_cells;
    }
    j.line_len = static_cast<uint16_t>(moved);
    j.column = static_cast<uint16_t>(j.column + moved);
  }
  j.wrapped = true;
  return true;
}

void wrap_line(PrintCore& p, uint8_t out, uint8_t cls) {
  if (wrap_before(p, cls)) place(p, out, cls);
}

void output_char(PrintCore& p, uint8_t c, uint8_t cls) {
  PrintJob& j = p.job;
  uint8_t out = p.settings.box_mode ? box_translate(p, c) : c;
  if (j.eff_right != 0 && j.column > j.eff_right) {
    wrap_line(p, out, cls);
    return;
  }
  place(p, out, cls);
}

void expand_tab(PrintCore& p) {
  PrintJob& j = p.job;
  uint32_t pos = j.column - 1u;
  uint32_t n = 8 - ((pos - p.settings.left_margin) & 7u);
  if (j.eff_right != 0 && j.column + n - 1 > j.eff_right) {
    // The tab stop lies beyond the margin: the tab ends the line like a blank.
    wrap_line(p, kSpace, brk::tab);
    return;
  }
  place(p, kSpace, brk::tab);
  for (uint32_t i = 1; i < n; ++i) place(p, kSpace, brk::tab_more);
}

void blank_line_rule(PrintCore& p) {
  PrintJob& j = p.job;
  uint8_t mode = p.settings.print_mode;
  // A dropped line feed still starts an input line whose leading blanks are skipped.
  if ((mode == 2 && j.blank_run > 1) || (mode == 3 && j.blank_run > 0)) {
    arm_skip(p);
    return;
  }
  new_output_line(p, true);
  if (j.blank_run < 0xFF) ++j.blank_run;
}

// The line feed becomes a space: the next input line continues this output line.
void join(PrintCore& p) {
  p.job.after_break = true;
  arm_skip(p);
  output_char(p, kSpace, brk::blank);
}

void line_feed(PrintCore& p) {
  PrintJob& j = p.job;
  const SettingsRecord& s = p.settings;
  j.skip_used = false;  // a new input line
  trim_trailing_blanks(p);
  if (s.lf_strip) {
    if (!j.after_break) {
      join(p);
      return;
    }
    new_output_line(p, true);
    if (j.blank_run < 0xFF) ++j.blank_run;
    blank_line_rule(p);
    return;
  }
  j.after_break = true;
  if (s.smart_mode == 1 && j.wrapped) {
    j.wrapped = false;
    join(p);
    return;
  }
  blank_line_rule(p);
}

void form_feed(PrintCore& p) {
  PrintJob& j = p.job;
  // Form feeds from the file only break pages in print mode 0.
  if (p.settings.print_mode != 0) return;
  j.skip_used = false;
  // With paging off it only ends the line: no eject, so the last page still gets one.
  if (p.settings.printable_lines == 0) {
    new_output_line(p, true);
    return;
  }
  j.last_char = kFf;
  j.line_count = p.settings.page_length;
  j.file_form_feed = true;
  new_output_line(p, true);
  j.file_form_feed = false;
  j.last_char = kFf;
}

void start_file(PrintCore& p) {
  PrintJob& j = p.job;
  j.file_start = false;
  // A line left over from an earlier file that was never finished goes out first.
  emit_line(p);
  discard_line(j);
  j.skip_used = false;
  j.skip_left = 0;
  j.column = static_cast<uint16_t>(j.eff_left + 1);
  // Counted also while skipping, so a page range holds the pages of a full print.
  if (p.settings.line_numbers_on || j.eff_left != 0)
    new_output_line(p, true);
  else
    arm_skip(p);
}

// The Esc test after a byte taken; false when the chunk ends here.
inline bool next_byte(PrintCore& p) {
  PrintJob& j = p.job;
  if (j.key_countdown == 0) {
    j.key_countdown = kKeyInterval;
    check_abort_key(p);
  } else {
    --j.key_countdown;
  }
  return j.abort_code == abort_code::go_on && !j.range_done;
}

// One byte of the file, or a character of a UTF-8 file that code page 437 has.
inline void take_byte_only(PrintCore& p, uint8_t c) {
  PrintJob& j = p.job;
  if (j.skip_left) {
    if (c == kSpace || c == kTab) {
      --j.skip_left;
      return;
    }
    j.skip_left = 0;
  }
  switch (kKinds.k[c]) {
    case k_drop:
      break;
    case k_text:
    case k_break:
      j.last_char = c;
      j.page_empty = false;
      j.blank_run = 0;
      j.after_break = false;
      output_char(p, c, kKinds.k[c] == k_break ? brk::after : brk::none);
      break;
    case k_space:
      j.last_char = c;
      j.blank_run = 0;
      j.after_break = false;
      output_char(p, c, brk::blank);
      break;
    case k_tab:
      j.last_char = kSpace;
      j.blank_run = 0;
      j.after_break = false;
      expand_tab(p);
      break;
    case k_lf:
      line_feed(p);
      break;
    case k_ff:
      form_feed(p);
      break;
    case k_control:
      j.last_char = c;
      if (p.settings.filter_on) break;
      j.blank_run = 0;
      j.after_break = false;
      output_char(p, c, brk::none);
      break;
  }
}

// One byte of the file; false when the chunk ends here.
inline bool take_byte(PrintCore& p, uint8_t c) {
  take_byte_only(p, c);
  return next_byte(p);
}

// --- a file read as UTF-8 ----------------------------------------------------------

// A character code page 437 lacks takes its columns in the kept line; the first holds
// the character, a wide one's second is its tail. A line may break after the tail,
// never between the two.
// The kept line holds such characters from now on: what it holds so far is code page 437.
void start_line_chars(PrintJob& j) {
  if (j.line_chars) return;
  std::memset(j.line_cp, 0, j.line_len * sizeof j.line_cp[0]);
  j.line_chars = true;
}

// The byte a character of one column goes out as in code page 437, asked of the code
// page (which remembers it), or -1 when that is no single byte or a blank (the trims
// would take it for one).
__attribute__((noinline)) int final_byte_asked(CodePage& cp, char32_t c) {
  uint8_t out[CodePage::kMaxBytes];
  int t = cp.single_byte(c);
  if (t == 0 && cp.encode(c, 1, out) == 1) t = out[0];
  return t > kSpace ? t : -1;
}
inline int final_byte(CodePage& cp, char32_t c) {
  int t = cp.single_byte(c);
  return __builtin_expect(t > kSpace, 1) ? t : final_byte_asked(cp, c);
}

void place_char(PrintCore& p, char32_t c, int w, uint8_t cls) {
  PrintJob& j = p.job;
  start_line_chars(j);
  // To a code page 437 printer the cell of a character of one column holds the byte it
  // goes out as, where that is one byte; else the line goes through the code page.
  int t = w == 1 && !j.cells_mapped ? final_byte(p.code_page, c) : -1;
  if (t < 0) j.line_needs_cells = true;
  place(p, t < 0 ? '?' : static_cast<uint8_t>(t), w == 2 ? brk::none : cls);
  j.line_cp[j.line_len - 1] = c;
  if (w == 2) {
    place(p, '?', cls);
    j.line_cp[j.line_len - 1] = cell::wide_tail;
  }
}

// A character beyond code page 437 that takes a column is text to the line rules: the
// line is no blank one, and a line feed after it joins or ends it as after any letter.
void note_text(PrintJob& j) {
  j.last_char = '?';
  j.page_empty = false;
  j.blank_run = 0;
  j.after_break = false;
}

// A wide character that would cross the right margin starts the next line.
void output_wide(PrintCore& p, char32_t c, int w, uint8_t cls) {
  PrintJob& j = p.job;
  if (j.eff_right != 0 && j.column + w - 1u > j.eff_right) {
    wrap_before(p, cls);
    if (j.column + w - 1u > j.eff_right && j.line_len > 0) new_output_line(p, false);
  }
  place_char(p, c, w, cls);
}

// A combining mark joins the character before it: composed with it where Unicode has
// the one character, else kept beside it. With nothing before it, it takes a column.
void attach_mark(PrintCore& p, char32_t m) {
  PrintJob& j = p.job;
  if (j.line_len == 0) {
    note_text(j);
    return output_wide(p, m, 1, brk::none);
  }
  start_line_chars(j);
  int i = j.line_len - 1;
  if (j.line_cp[i] == cell::wide_tail && i > 0) --i;
  char32_t v = j.line_cp[i];
  if (v & cell::cluster) {
    MarkCluster& mc = j.clusters[v & 0xFF];
    if (mc.count < 3) mc.marks[mc.count++] = m;
    return;
  }
  uint8_t byte = j.line_text[i];
  char32_t base = v ? v : byte < 0x80 ? byte : cp437_to_unicode(byte);
  char32_t u = compose_pair(base, m);
  if (u && char_columns(u) == char_columns(base)) {
    int b = unicode_to_cp437_high(u);
    bool breaks = false;
    if (v == 0 && b >= 0 && b < 0xFF) {
      j.line_text[i] = p.settings.box_mode ? box_translate(p, static_cast<uint8_t>(b)) : static_cast<uint8_t>(b);
      breaks = kKinds.k[b] == k_break;
    } else {
      j.line_cp[i] = u;
      j.line_text[i] = '?';
      j.line_needs_cells = true;
      breaks = char_breaks_after(u);
    }
    // The character made breaks as it would had the file held it (the class sits on a
    // wide character's tail).
    j.line_brk[j.line_len - 1] = breaks ? brk::after : brk::none;
    return;
  }
  if (j.cluster_count == kMarkClusters) return;  // too many on one line: the mark is left out
  j.line_needs_cells = true;
  MarkCluster& mc = j.clusters[j.cluster_count];
  mc.base = v;
  mc.marks[0] = m;
  mc.count = 1;
  j.line_cp[i] = cell::cluster | j.cluster_count++;
}

// A decoded character. What code page 437 has takes the byte path, so such a file
// prints as its code page 437 transcoding does.
void take_char(PrintCore& p, char32_t c) {
  PrintJob& j = p.job;
  if (j.bom_check) {
    j.bom_check = false;
    if (c == kBomChar) return;
  }
  if (c < 0x80) return take_byte_only(p, static_cast<uint8_t>(c));
  // 7Fh's glyph, the house, is code page 437 text too.
  static const char32_t kHouse = cp437_to_unicode(0x7F);
  int b = c == kHouse ? 0x7F : unicode_to_cp437_high(c);
  if (b >= 0 && b < 0xFF) return take_byte_only(p, static_cast<uint8_t>(b));
  if (c == kBomChar) c = kReplacement;  // a byte-order mark in the middle
  j.skip_left = 0;
  int w = char_columns(c);
  if (w == 0) return attach_mark(p, c);
  note_text(j);
  if (b == 0xFF)  // the no-break space: a blank that is no break point
    return output_char(p, 0xFF, brk::none);
  output_wide(p, c, w, char_breaks_after(c) ? brk::after : brk::none);
}

// A byte of a UTF-8 file beyond ASCII, or any while a sequence is open.
bool take_utf8_byte(PrintCore& p, uint8_t b) {
  char32_t out[4];
  int n = p.job.utf8_decoder.feed(b, out);
  for (int k = 0; k < n; ++k) take_char(p, out[k]);
  return next_byte(p);
}


}  // namespace

void set_effective_margins(PrintCore& p) {
  const SettingsRecord& s = p.settings;
  PrintJob& j = p.job;
  uint16_t left = s.compress_on == 1 ? s.compress_left_margin : s.left_margin;
  uint16_t right = s.compress_on == 1 ? s.compress_right_margin : s.right_margin;
  // The number field takes six columns; no right margin stays none, and a margin too
  // small for the field leaves one column.
  if (s.line_numbers_on && right != 0) right = right > 6 ? static_cast<uint16_t>(right - 6) : 1;
  j.eff_left = left;
  j.eff_right = right;
}

namespace {

static_assert(kLineSlack >= static_cast<int>(kRunSlack), "the kept line has room for a vector");

// The box table as a translation of every byte; built again only when the table changed.
const uint8_t* box_translation(PrintCore& p) {
  PrintJob& j = p.job;
  const uint8_t* table = p.settings.box_table;
  if (j.box_out_built && std::memcmp(j.box_out_for, table, sizeof j.box_out_for) == 0)
    return j.box_out;
  for (int c = 0; c < 256; ++c) j.box_out[c] = box_translate(table, static_cast<uint8_t>(c));
  std::memcpy(j.box_out_for, table, sizeof j.box_out_for);
  j.box_out_built = true;
  return j.box_out;
}

// The common run of bytes that simply join the kept line: taken here without the
// per-byte dispatch. Returns the position of the first byte it leaves to take_byte.
// Inlined into both loops (bytes and UTF-8): a call per run costs the numbered job 2%.
inline __attribute__((always_inline)) uint32_t take_text_run(PrintCore& p, const uint8_t* data,
                                                             uint32_t i, uint32_t count,
                                                             const uint8_t* out_of) {
  PrintJob& j = p.job;
  // As many bytes as fit before the margin and the end of the kept line. A run is short
  // (a line at most), so the keyboard is looked at after it when its turn came inside it.
  if (j.key_countdown == 0) return i;  // the next byte takes its turn at the keyboard
  uint32_t limit = kLineKeep - j.line_len;
  if (j.eff_right != 0) {
    if (j.column > j.eff_right) return i;
    uint32_t fit = j.eff_right - j.column + 1u;
    if (fit < limit) limit = fit;
  }
  TextRun run{data + i,
              count - i,
              limit,
              j.line_text + j.line_len,
              j.line_brk + j.line_len,
              out_of,
              p.settings.filter_on == 0};
  RunTaken t = take_run(run);
  uint32_t k = t.count;
  if (k == 0) return i;
  if (j.line_chars) std::memset(j.line_cp + j.line_len, 0, k * sizeof j.line_cp[0]);
  j.line_len = static_cast<uint16_t>(j.line_len + k);
  j.column = static_cast<uint16_t>(j.column + k);
  j.key_countdown = k >= j.key_countdown ? 0 : static_cast<uint16_t>(j.key_countdown - k);
  j.last_char = data[i + k - 1];
  if (t.printable) j.page_empty = false;
  j.blank_run = 0;
  j.after_break = false;
  return i + k;
}

// The bytes of a code page 437 file (or what a UTF-8 file's characters are in code page
// 437); false when the chunk ends early (a stop or the end of the page range).
inline bool format_bytes(PrintCore& p, const uint8_t* data, uint32_t count, const uint8_t* out_of) {
  PrintJob& j = p.job;
  uint32_t i = 0;
  bool controls_join = p.settings.filter_on == 0;
  while (i < count && !j.range_done) {
    ByteKind k = kKinds.k[data[i]];
    if (j.skip_left == 0 && (k <= k_space || (k == k_control && controls_join))) {
      i = take_text_run(p, data, i, count, out_of);
      if (i >= count) break;
    }
    if (!take_byte(p, data[i++])) return false;
  }
  return !j.range_done;
}

// A UTF-8 sequence of two or three bytes complete at data[i], or 0.
inline char32_t whole_sequence(const uint8_t* data, uint32_t i, uint32_t count, int& len) {
  uint8_t b = data[i];
  if (b >= 0xC2 && b <= 0xDF && i + 1 < count && (data[i + 1] & 0xC0) == 0x80) {
    len = 2;
    return static_cast<char32_t>((b & 0x1F) << 6 | (data[i + 1] & 0x3F));
  }
  if (b >= 0xE1 && b <= 0xEC && i + 2 < count && (data[i + 1] & 0xC0) == 0x80 &&
      (data[i + 2] & 0xC0) == 0x80) {
    len = 3;
    return static_cast<char32_t>((b & 0x0F) << 12 | (data[i + 1] & 0x3F) << 6 | (data[i + 2] & 0x3F));
  }
  return 0;
}

// Text whose characters code page 437 lacks (Greek, Cyrillic, ...): its two-byte letters
// and the ASCII text, blanks and code page 437 characters between them go straight into
// the kept line while they fit before the margin, each as its own step would place it.
// Returns where it stopped; the rest (line ends, tabs, marks, wide characters, a line
// that is full) takes the usual steps.
static_assert(brk::none == 0 && brk::after == 1, "a letter's step & 1 is its break class");


uint32_t take_chars(PrintCore& p, const uint8_t* data, uint32_t i, uint32_t count,
                    const uint8_t* out_of, const TwoBytePairs& pairs) {
  PrintJob& j = p.job;
  if (j.skip_left || j.abort_code != abort_code::go_on || j.range_done) return i;
  // A run is a line at most, so the keyboard is looked at after it when its turn came
  // inside it.
  if (j.key_countdown == 0) return i;  // the next character takes its turn
  uint32_t limit = kLineKeep - j.line_len;
  if (j.eff_right != 0) {
    if (j.column > j.eff_right) return i;
    uint32_t fit = j.eff_right - j.column + 1u;
    if (fit < limit) limit = fit;
  }
  start_line_chars(j);
  const uint8_t* shown = out_of ? out_of : kSame.b;
  // To a code page 437 printer a letter's cell holds the byte it goes out as (see
  // place_char); through another code page the cells are mapped anyway.
  CodePage& cp = p.code_page;
  bool final_bytes = !j.cells_mapped;
  // The chunk's last byte is left to the usual steps, so a sequence's second byte is
  // always there to read.
  const uint8_t* in = data + i;
  const uint8_t* in_end = data + count - 1;
  uint32_t at = j.line_len, end = at + limit;
  // One character into the kept line; false when it takes its own step.
  auto take = [&](auto final) __attribute__((always_inline)) {
    uint8_t b = *in;
    if (__builtin_expect(b < 0x80, 0)) {
      uint8_t cls = kJoins.c[b];
      if (cls == kOwnStep) return false;  // tab, line end, a control byte: their own steps
      j.line_text[at] = shown[b];
      j.line_brk[at] = cls;
      j.line_cp[at] = 0;
      if (b != kSpace) j.page_empty = false;
      ++in;
      ++at;
      return true;
    }
    uint32_t e = pairs.of(in);
    uint8_t step = TwoBytePairs::step_of(e);  // no sequence: own_step
    if (__builtin_expect(step >= TwoByteChars::letter, 1)) {  // a letter beyond code page 437
      char32_t c = TwoBytePairs::char_of(e);
      int t = decltype(final)::value ? final_byte(cp, c) : '?';
      if (t < 0) {
        t = '?';
        j.line_needs_cells = true;
      }
      j.line_text[at] = static_cast<uint8_t>(t);
      j.line_brk[at] = TwoBytePairs::break_of(e);
      j.line_cp[at] = c;
    } else if (step == TwoByteChars::cp437_byte) {
      b = TwoBytePairs::byte_of(e);
      j.line_text[at] = shown[b];
      j.line_brk[at] = kJoins.c[b];
      j.line_cp[at] = 0;
    } else {
      return false;
    }
    j.page_empty = false;
    in += 2;
    ++at;
    return true;
  };
  // A step takes one cell and at most two bytes: so many steps stay inside both bounds.
  uint32_t sure = in < in_end ? static_cast<uint32_t>(in_end - in) / 2 : 0;
  if (end - at < sure) sure = end - at;
  auto run = [&](auto final) {
    uint32_t stop = at + sure;
    bool going = true;
    while (going && at < stop) going = take(final);
    while (going && at < end && in < in_end) going = take(final);
  };
  if (final_bytes)
    run(std::true_type{});
  else
    run(std::false_type{});
  uint32_t n = at - j.line_len;
  if (n == 0) return i;
  i = static_cast<uint32_t>(in - data);
  // What the last character was as a byte of code page 437.
  if (in[-1] < 0x80)
    j.last_char = in[-1];
  else
    j.last_char = j.line_cp[at - 1] ? '?' : TwoBytePairs::byte_of(pairs.of(in - 2));
  j.line_len = static_cast<uint16_t>(at);
  j.column = static_cast<uint16_t>(j.column + n);
  j.key_countdown = n >= j.key_countdown ? 0 : static_cast<uint16_t>(j.key_countdown - n);
  j.blank_run = 0;
  j.after_break = false;
  return i;
}

// The loop of format_chunk for a file read as UTF-8. Runs of characters that code page
// 437 has are turned into its bytes and take the byte path whole; text beyond it goes
// into the kept line by take_chars, a character that needs more by its own step; a
// sequence cut by the chunk's end, a bad byte and the file's first character go through
// the decoder.
void format_utf8(PrintCore& p, const uint8_t* data, uint32_t count, const uint8_t* out_of) {
  PrintJob& j = p.job;
  const TwoBytePairs& pairs = two_byte_pairs();
  uint8_t* plain = j.utf8_plain;
  uint32_t i = 0;
  while (i < count && !j.range_done && j.abort_code == abort_code::go_on) {
    if (j.utf8_decoder.pending() || j.bom_check) {
      if (!take_utf8_byte(p, data[i++])) return;
      continue;
    }
    uint32_t n = 0;
    bool beyond = false;  // stopped at a two-byte character beyond code page 437
#if defined(__SSE2__)
    // While a whole step fits: thirty-two bytes of ASCII at a time, and a two-byte
    // character code page 437 has in line with them.
    while (i + 32 <= count && n + 32 <= sizeof j.utf8_plain) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
      uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(v)) |
                      static_cast<uint32_t>(_mm_movemask_epi8(w)) << 16;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(plain + n), v);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(plain + n + 16), w);
      if (high == 0) {
        n += 32;
        i += 32;
        continue;
      }
      uint32_t k = static_cast<uint32_t>(__builtin_ctz(high));
      n += k;
      i += k;
      if (i + 1 >= count) break;
      uint32_t e = pairs.of(data + i);
      if (TwoBytePairs::step_of(e) != TwoByteChars::cp437_byte) {
        beyond = (data[i] & 0xE0) == 0xC0;
        break;
      }
      plain[n++] = TwoBytePairs::byte_of(e);
      i += 2;
    }
#endif
    while (!beyond && i < count && n + 8 <= sizeof j.utf8_plain) {
      // ASCII is copied up to the first byte beyond it, which is then looked at here.
#if defined(__SSE2__)
      if (i + 32 <= count && n + 32 <= sizeof j.utf8_plain) {  // thirty-two at a time
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 16));
        uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(v)) |
                        static_cast<uint32_t>(_mm_movemask_epi8(w)) << 16;
        uint32_t k = high ? static_cast<uint32_t>(__builtin_ctz(high)) : 32;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(plain + n), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(plain + n + 16), w);
        n += k;
        i += k;
        if (k == 32) continue;
      } else
#endif
      if (i + 8 <= count) {  // eight at a time
        uint64_t w;
        std::memcpy(&w, data + i, sizeof w);
        uint64_t high = w & 0x8080808080808080ull;
        uint32_t k = high ? static_cast<uint32_t>(__builtin_ctzll(high)) / 8 : 8;
        std::memcpy(plain + n, &w, sizeof w);
        n += k;
        i += k;
        if (k == 8) continue;
      } else if (data[i] < 0x80) {
        plain[n++] = data[i++];
        continue;
      }
      uint32_t e = i + 1 < count ? pairs.of(data + i) : 0;
      if (__builtin_expect(TwoBytePairs::step_of(e) == TwoByteChars::cp437_byte, 1)) {
        plain[n++] = TwoBytePairs::byte_of(e);
        i += 2;
        continue;
      }
      if ((data[i] & 0xE0) == 0xC0) break;  // two bytes, beyond code page 437
      int len = 0;
      char32_t c = whole_sequence(data, i, count, len);
      int h = c ? unicode_to_cp437_high(c) : -1;
      if (h < 0 || h == 0xFF) break;  // FFh is the no-break space: not the fill byte
      plain[n++] = static_cast<uint8_t>(h);
      i += static_cast<uint32_t>(len);
    }
    if (n && !format_bytes(p, plain, n, out_of)) return;
    if (i >= count || n + 8 > sizeof j.utf8_plain) continue;
    uint32_t taken = take_chars(p, data, i, count, out_of, pairs);
    if (taken != i) {
      i = taken;
      continue;
    }
    int len = 0;
    char32_t c = whole_sequence(data, i, count, len);
    if (c) {  // a character beyond code page 437, whole in this chunk
      take_char(p, c);
      i += static_cast<uint32_t>(len);
      if (!next_byte(p)) return;
      i = take_chars(p, data, i, count, out_of, pairs);
    } else if (!take_utf8_byte(p, data[i++])) {
      return;
    }
  }
}

}  // namespace

void format_chunk(PrintCore& p, const uint8_t* data, uint32_t count) {
  PrintJob& j = p.job;
  set_effective_margins(p);
  const uint8_t* out_of = p.settings.box_mode ? box_translation(p) : nullptr;
  j.out_formatting = true;
  j.cells_mapped = cells_need_mapping(p);
  if (!j.range_done) {
    if (j.file_start) start_file(p);
    if (j.utf8)
      format_utf8(p, data, count, out_of);
    else
      format_bytes(p, data, count, out_of);
  }
  // A stopped file or job writes what it has; the end of a page range writes nothing
  // of the page after it; otherwise the unfinished line waits for the next chunk.
  if (j.range_done)
    discard_line(j);
  else if (j.abort_code != abort_code::go_on)
    emit_line(p);
  out_write_formatted(p);
  j.out_formatting = false;
}

void format_file_end(PrintCore& p) {
  PrintJob& j = p.job;
  j.out_formatting = true;
  j.cells_mapped = cells_need_mapping(p);
  // A sequence cut by the end of the file: each of its bytes is a replacement.
  if (j.utf8 && j.utf8_decoder.pending() && !j.range_done && j.abort_code == abort_code::go_on) {
    char32_t out[4];
    int n = j.utf8_decoder.finish(out);
    for (int k = 0; k < n; ++k) take_char(p, out[k]);
  }
  j.utf8_decoder = Utf8Decoder{};
  if (j.range_done)
    discard_line(j);
  else
    emit_line(p);
  j.skip_left = 0;
  j.skip_used = false;
  out_write_formatted(p);
  j.out_formatting = false;
}

}  // namespace qv
