// The formatter's fast step: what a run takes, and every vector form taking exactly what
// the plain form takes, alone and inside whole print jobs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "print/box_table.h"
#include "print/engine_fixture.h"
#include "print/text_run.h"

namespace qv::test {
namespace {

// The plain form stands first because JobsPrintTheSameOnEveryForm takes its expected output from
// the first pass and compares the later passes with it.
const RunPath kPaths[] = {RunPath::plain, RunPath::sse2, RunPath::avx2};

const char* name_of(RunPath path) {
  return path == RunPath::plain ? "plain" : path == RunPath::sse2 ? "sse2" : "avx2";
}

// What one run took, copied out of the work buffers; text and brks each hold exactly count bytes,
// one break class for each byte of text.
struct Taken {
  uint32_t count = 0;
  bool printable = false;
  std::string text, brks;
};

Taken run_on(RunPath path, const std::string& in, uint32_t limit, bool controls_join,
             const uint8_t* out_of = nullptr) {
  // Both buffers have kRunSlack bytes beyond limit. The 0xEE fill is no break class the tests
  // expect (0, 1 or 2), so a position counted but never written shows up as a mismatch.
  std::vector<uint8_t> text(limit + kRunSlack, 0xEE), brks(limit + kRunSlack, 0xEE);
  TextRun r{reinterpret_cast<const uint8_t*>(in.data()),
            static_cast<uint32_t>(in.size()),
            limit,
            text.data(),
            brks.data(),
            out_of,
            controls_join};
  RunTaken t = take_run_with(path, r);
  Taken out;
  out.count = t.count;
  out.printable = t.printable;
  // Only the first count bytes are kept, so the forms may leave different bytes behind the run
  // without failing a comparison.
  out.text.assign(text.begin(), text.begin() + t.count);
  out.brks.assign(brks.begin(), brks.begin() + t.count);
  return out;
}

// In brks, 0 marks a byte with no break, 1 punctuation and 2 a blank or tab: "ab, c" gives 0 0 1 2
// 0. The expected strings carry an explicit length where they contain zeros, since a plain literal
// would end at the first one.
TEST(EngineTextRun, WhatARunTakes) {
  struct {
    std::string in;
    uint32_t limit;
    bool controls_join;
    uint32_t count;
    bool printable;
    std::string brks;
  } cases[] = {
      {"ab, c-d_e.{\r\n", 40, true, 11, true, std::string("\0\0\1\2\0\1\0\1\0\1\1", 11)},
      {"   \t", 40, true, 3, false, "\2\2\2"},                    // blanks alone print nothing
      {"x\x01\x1B y", 40, false, 1, true, std::string("\0", 1)},  // filter on: controls end it
      {"\x01\x1B y", 40, true, 4, true, std::string("\0\0\2\0", 4)},
      {"\x01\x02", 40, true, 2, false, std::string("\0\0", 2)},  // controls print nothing
      {"ab\xFF"
       "cd",
       40, true, 2, true, std::string("\0\0", 2)},  // FFh is dropped: it ends the run
      {"abc\x0C", 40, true, 3, true, std::string("\0\0\0", 3)},
      {"abcdef", 4, true, 4, true, std::string("\0\0\0\0", 4)},  // the limit
      {"abc", 40, true, 3, true, std::string("\0\0\0", 3)},      // the end of the bytes
      {std::string(70, 'w') + "\n", 100, true, 70, true, std::string(70, '\0')},
      {std::string(70, ' ') + "z", 65, true, 65, false, std::string(65, '\2')},
  };
  for (RunPath path : kPaths) {
    if (!run_path_available(path)) continue;
    for (auto& c : cases) {
      Taken t = run_on(path, c.in, c.limit, c.controls_join);
      EXPECT_EQ(t.count, c.count) << name_of(path) << " " << visible(c.in);
      EXPECT_EQ(t.printable, c.printable) << name_of(path) << " " << visible(c.in);
      EXPECT_EQ(visible(t.brks), visible(c.brks)) << name_of(path) << " " << visible(c.in);
      // No translation table is passed here, so the text must equal the input's own first bytes.
      EXPECT_EQ(t.text, c.in.substr(0, t.count)) << name_of(path);
    }
  }
}

// DAh, C4h, BFh and B3h become table entries 0, 6, 1 and 5, while 7Fh and 82h both give the last
// entry, B. The 40 letters put the final two bytes at offsets 47 and 48, on either side of a
// 16-byte boundary.
TEST(EngineTextRun, TranslatesOnlyFromSeventyFhUp) {
  const uint8_t table[12] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B'};
  uint8_t out_of[256];
  for (int c = 0; c < 256; ++c) out_of[c] = box_translate(table, static_cast<uint8_t>(c));
  std::string in = "a\xDA\xC4\xBF z\x7F" + std::string(40, 'q') + "\xB3\x82";
  for (RunPath path : kPaths) {
    if (!run_path_available(path)) continue;
    Taken t = run_on(path, in, 100, true, out_of);
    EXPECT_EQ(t.text, "a061 zB" + std::string(40, 'q') + "5B") << name_of(path);
  }
}

// Any bytes, limits and end positions: every form takes what the plain form takes.
TEST(EngineTextRun, EveryFormAgreesWithThePlainForm) {
  // The fixed seed makes every run of the test try the same inputs, so a failure can be repeated.
  std::mt19937 rnd(12);
  const uint8_t table[12] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B'};
  uint8_t out_of[256];
  for (int c = 0; c < 256; ++c) out_of[c] = box_translate(table, static_cast<uint8_t>(c));
  for (int trial = 0; trial < 3000; ++trial) {
    // Mostly text, with a stop byte now and then, so runs of every length occur.
    std::string in(rnd() % 90, 'x');
    // With stops at 3, a byte has 24 chances in 1000 of being drawn from all 256 values; at 0 the
    // whole string is 20h to 7Eh.
    int stops = static_cast<int>(rnd() % 4);
    for (char& ch : in) {
      uint32_t roll = rnd() % 1000;
      ch = static_cast<char>(roll < static_cast<uint32_t>(stops * 8) ? rnd() % 256
                                                                     : 0x20 + rnd() % 0x5F);
    }
    // Limits of 0 to 99 against lengths of 0 to 89 let either one end the run, including a limit
    // of zero and an empty input.
    uint32_t limit = rnd() % 100;
    bool controls_join = rnd() % 2;
    const uint8_t* tr = rnd() % 2 ? out_of : nullptr;
    Taken want = run_on(RunPath::plain, in, limit, controls_join, tr);
    for (RunPath path : {RunPath::sse2, RunPath::avx2}) {
      if (!run_path_available(path)) continue;
      Taken got = run_on(path, in, limit, controls_join, tr);
      ASSERT_EQ(got.count, want.count) << name_of(path) << " " << visible(in) << " " << limit;
      ASSERT_EQ(got.printable, want.printable) << name_of(path) << " " << visible(in);
      ASSERT_EQ(got.text, want.text) << name_of(path);
      ASSERT_EQ(got.brks, want.brks) << name_of(path);
    }
  }
}

// Whole jobs print the same bytes whichever form the formatter runs.
TEST(EngineTextRun, JobsPrintTheSameOnEveryForm) {
  std::string text;
  for (int i = 0; i < 300; ++i) {
    // The changing indent shifts where the later tabs, controls and line ends fall within a
    // vector.
    text += std::string(i % 9, ' ') + "line " + std::to_string(i) + ", with-some_words.";
    if (i % 4 == 0) text += "\t\xB3\xC4 tab\x01 and\x1B control";
    if (i % 7 == 0) text += std::string(120 + i, 'k');
    text += i % 3 ? "\r\n" : "\n\n";
    if (i % 50 == 49) text += "\x0C";
  }
  // The four rows use each print mode once and pair box mode and filter in all four combinations.
  struct Setting {
    uint8_t mode, box, filter, numbers;
    uint16_t left, right;
  } settings[] = {
      {0, 0, 0, 0, 0, 80}, {1, 1, 0, 1, 5, 60}, {2, 0, 1, 0, 0, 0}, {3, 1, 1, 1, 10, 30}};
  // The chosen form is not part of an Engine and outlives it, so it is saved here and put back at
  // the end for the tests that follow.
  RunPath before = current_run_path();
  for (const Setting& s : settings) {
    std::string want;
    for (RunPath path : kPaths) {
      if (!run_path_available(path)) continue;
      set_run_path(path);
      // A new Engine for each form keeps page and line state of the previous job out of the
      // comparison.
      Engine e;
      SettingsRecord& r = e.p.settings;
      r.print_mode = s.mode;
      r.box_mode = s.box;
      r.filter_on = s.filter;
      r.line_numbers_on = s.numbers;
      r.left_margin = s.left;
      r.right_margin = s.right;
      std::string out = e.print(text);
      if (path == RunPath::plain)
        want = out;
      else
        EXPECT_EQ(out, want) << name_of(path) << " mode " << int(s.mode);
    }
    // Guards against forms that agree only because they print little or nothing.
    EXPECT_GT(want.size(), text.size() / 2);
  }
  set_run_path(before);
}

}  // namespace
}  // namespace qv::test
