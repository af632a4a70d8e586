// The viewer's file window: moves over files of every shape against the plain reference,
// the cache's reads, End by seeking, huge files and files that change while viewed.
#include "viewer/view_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/memory_dos.h"
#include "support/view_reference.h"
#include "viewed_file.h"

namespace qv {
namespace {

using test::MemoryDos;
using test::ViewReference;

// Builds lines that begin with their index and are filled up with a letter, or cut, to length
// bytes: lines(2, 5) is "0aaaa\n1bbbb\n". With its line feed, line i starts at i * (length + 1).
std::string lines(int count, int length, bool final_lf = true) {
  std::string s;
  for (int i = 0; i < count; ++i) {
    std::string line = std::to_string(i);
    line.resize(length > 0 ? length : 0, static_cast<char>('a' + i % 26));
    s += line.substr(0, length);
    if (i + 1 < count || final_lf) s += '\n';
  }
  return s;
}

// The bytes of rows lines from the window's top, read through its stepping.
std::string page_from(ViewWindow& w, int rows = 24) {
  std::string s;
  uint64_t pos = w.top;
  uint8_t c = 0;
  // The count is tested first, so after the last wanted line feed no further byte is asked for,
  // and a page that stops there does not meet the end.
  while (rows > 0 && w.view_next_char(pos, c)) {
    s += static_cast<char>(c);
    if (c == '\n') --rows;
  }
  return s;
}

// The same, leaving the end mark alone: the table checks the moves' own marks.
std::string peek_page(ViewWindow& w) {
  // Reading to the end sets at_end, after which Down stays put. The reference never draws, so
  // without this the two would part at the next move.
  uint8_t kept = w.at_end;
  std::string s = page_from(w);
  w.at_end = kept;
  return s;
}

enum Move { down, up, pgdn, pgup, home, end };

void apply(ViewWindow& w, Move m) {
  switch (m) {
    case down:
      return w.view_line_down();
    case up:
      return w.view_line_up();
    case pgdn:
      return w.view_page_down();
    case pgup:
      return w.view_page_up();
    case home:
      return w.view_home();
    case end:
      return w.view_end();
  }
}

// The same moves on the model; the overloads let the table feed one Move to both sides.
void apply(ViewReference& r, Move m) {
  switch (m) {
    case down:
      return r.line_down();
    case up:
      return r.line_up();
    case pgdn:
      return r.page_down();
    case pgup:
      return r.page_up();
    case home:
      return r.home();
    case end:
      return r.end();
  }
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<Move> moves;
  size_t top_line;  // line index on top after the moves
  uint8_t at_end;
};

// End puts the top 23 lines above the last line start. lines(100, 5) has 101 starts, the last one
// empty, so the top is 100 - 23 = 77; without the final line feed it is 99 - 23 = 76.
TEST(ViewWindow, MovesOverFilesOfEveryShape) {
  std::string every_byte;
  for (int rep = 0; rep < 60; ++rep)
    for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
  const std::vector<Case> cases = {
      {"empty: nothing moves", "", {down, pgdn, end, up}, 0, 0},
      {"empty: end", "", {end}, 0, 2},
      {"one byte", "x", {down}, 0, 1},
      {"only line feeds", std::string(30, '\n'), {end}, 7, 2},
      {"last line without LF stays on top", lines(3, 5, false), {down, down, down}, 2, 1},
      {"last line with LF: the empty line after it", lines(3, 5), {down, down, down, down}, 3, 1},
      {"down stops once the end is met", lines(3, 5), {down, down, down, down, down}, 3, 1},
      {"up on the first line", lines(5, 5), {up}, 0, 0},
      {"up from the second line", lines(5, 5), {down, up}, 0, 0},
      {"up clears the end", lines(3, 5), {end, down, up}, 0, 0},
      {"page down near the end stops on the last start", lines(30, 5, false), {pgdn, pgdn}, 29, 1},
      {"page down and up", lines(100, 5), {pgdn, pgdn, pgup}, 24, 0},
      {"page up reaches the top", lines(100, 5), {pgdn, down, pgup, pgup}, 0, 0},
      {"end, final LF: 23 lines and an empty row", lines(100, 5), {end}, 77, 2},
      {"end, no final LF: the last 24 lines", lines(100, 5, false), {end}, 76, 2},
      {"end, exactly 24 lines", lines(24, 5), {end}, 1, 2},
      {"end twice", lines(100, 5), {end, end}, 77, 2},
      {"page down after end does nothing", lines(100, 5), {end, pgdn, down}, 77, 2},
      {"CR LF lines", std::string("a\r\nb\r\nc\r\n"), {down, down}, 2, 0},
      {"20,000-byte line", std::string(20000, 'x') + "\nnext\n", {down, down, up}, 1, 0},
      {"lines of 300 bytes, a screen over 5,120 bytes",
       lines(200, 300),
       {pgdn, pgdn, pgup, down},
       25,
       0},
      {"lines of 300 bytes, end", lines(200, 300, false), {end, up, up}, 174, 0},
      {"SUB in the middle does not end the file",
       "a\n\x1A"
       "b\nc\n",
       {down, down},
       2,
       0},
      {"every byte value", every_byte, {end}, 37, 2},
  };
  for (const Case& c : cases) {
    Viewed v(c.bytes);
    ViewReference ref(c.bytes);
    for (Move m : c.moves) {
      apply(v.w, m);
      apply(ref, m);
      v.drawn();
      ASSERT_EQ(v.w.top, ref.top()) << c.name << " after move " << m;
      ASSERT_EQ(v.w.at_end, ref.at_end) << c.name;
      ASSERT_EQ(v.w.hit_top, ref.hit_top) << c.name;
      ASSERT_EQ(peek_page(v.w), ref.page()) << c.name;
    }
    // The expected line pins down the model too: agreement alone would also hold if both sides
    // were wrong in the same way.
    EXPECT_EQ(ref.line, c.top_line) << c.name;
    EXPECT_EQ(v.w.at_end, c.at_end) << c.name;
  }
}

TEST(ViewWindow, DrawingToTheEndMarksIt) {
  Viewed v(lines(25, 5, false));
  page_from(v.w);
  EXPECT_EQ(v.w.at_end, view_at_end::no);  // 24 line feeds drawn, more to come
  v.w.view_line_down();
  page_from(v.w);
  EXPECT_EQ(v.w.at_end, view_at_end::met);
  v.w.view_line_down();
  EXPECT_EQ(v.w.top, 6u);
}

// The counters are never reset, so ups or downs still at 1 after a page move means that the move
// scrolled nothing.
TEST(ViewWindow, ScreenEffectsOfEachMove) {
  Viewed v(lines(100, 5));
  int clears = v.screen.clears;  // home cleared once
  EXPECT_EQ(clears, 1);
  v.w.view_line_down();
  v.w.view_line_down();  // no draw in between: one scroll only
  EXPECT_EQ(v.screen.ups, 1);
  v.drawn();
  v.w.view_line_up();
  EXPECT_EQ(v.screen.downs, 1);
  v.drawn();
  v.w.view_page_down();  // batch: no scrolls, one clear
  EXPECT_EQ(v.screen.ups, 1);
  EXPECT_EQ(v.screen.clears, clears + 1);
  v.drawn();
  v.w.view_page_up();
  EXPECT_EQ(v.screen.downs, 1);
  EXPECT_EQ(v.screen.clears, clears + 2);
}

TEST(ViewWindow, LineUpOverALongLineClearsOnce) {
  std::string text = "a\n" + std::string(100000, 'x') + "\nb\n";
  Viewed v(text);
  // The top is set by hand, and the read below makes the window fetch the bytes there before Up
  // has to search backwards from them.
  v.w.top = text.size() - 2;  // the line "b"
  EXPECT_EQ(page_from(v.w), "b\n");
  v.drawn();
  int clears = v.screen.clears;
  v.w.view_line_up();  // back over some twenty halves
  EXPECT_EQ(v.w.top, 2u);
  EXPECT_EQ(v.screen.clears, clears + 1);
  EXPECT_EQ(v.screen.downs, 1);
}

// One read has to serve the opening and all seven moves, End included.
TEST(ViewWindow, SmallFileIsReadOnceAndMarksItsEnd) {
  Viewed v(lines(200, 20));  // 4,200 bytes
  for (Move m : {pgdn, pgdn, end, pgup, home, down, up}) apply(v.w, m);
  EXPECT_EQ(v.dos.reads, 1u);
  EXPECT_EQ(v.w.data_end, 4200u);
}

TEST(ViewWindow, NoHalfIsReadTwiceGoingDown) {
  std::string text = lines(10000, 9);  // 100,000 bytes
  Viewed v(text);
  while (v.w.at_end == 0) {
    v.w.view_page_down();
    v.drawn();
  }
  // The total equals the file's size, so no byte was fetched a second time on the way down.
  EXPECT_EQ(v.dos.bytes_read, text.size());
  // And back up to the start, re-reading halves on the way.
  while (v.w.top != 0) v.w.view_page_up();
  EXPECT_EQ(v.w.base_offset, 0u);
  EXPECT_EQ(page_from(v.w), ViewReference(text).page());
}

// Compares the two ways to the end. With the seek failing, End has to work through 60,000 / 24 =
// 2,500 pages, which is why the reading box comes up over 2,000 times instead of once.
TEST(ViewWindow, EndSeeksAndReachesTheTopThatPagingReaches) {
  std::string text = lines(60000, 30, false);  // 1.9 MB
  Viewed seeking(text);
  seeking.w.view_end();
  Viewed paging(text);
  paging.dos.fail_seek_to_end = true;
  paging.w.view_end();
  EXPECT_EQ(seeking.w.top, paging.w.top);
  EXPECT_EQ(seeking.w.top, ViewReference(text).starts[60000 - 24]);
  EXPECT_LT(seeking.dos.bytes_read, 3 * kViewBufferSize);
  EXPECT_EQ(seeking.screen.boxes, 1);
  EXPECT_GT(paging.screen.boxes, 2000);
}

// Text lines at the start and the end of a file of any size, zeros between.
uint8_t sparse_byte(uint64_t at, uint64_t size) {
  // The last byte has from_end 1, so the last 1,000 bytes are text. The line feed sits where at %
  // 10 is 9, so size must be a multiple of ten for the file to end in one.
  uint64_t from_end = size - at;
  if (at < 1000 || from_end <= 1000) return (at % 10 == 9) ? '\n' : 'a' + at % 10;
  return 0;
}

TEST(ViewWindow, FilesOver4GiBViewToTheirEnd) {
  constexpr uint64_t size = 4'500'000'000ull;
  Viewed v("");
  v.dos.set_generated(size, [](uint64_t at) { return sparse_byte(at, size); });
  v.w.attach(MemoryDos::kHandle);
  v.w.view_home();
  v.w.view_end();
  // The file ends in a line feed: the top is 23 lines of ten bytes before its end.
  EXPECT_EQ(v.w.top, size - 230);
  EXPECT_EQ(v.w.at_end, view_at_end::positioned);
  EXPECT_LT(v.dos.bytes_read, 4 * kViewBufferSize);
  std::string page = page_from(v.w);
  EXPECT_EQ(page.size(), 230u);
  EXPECT_EQ(page.substr(0, 10), "abcdefghi\n");
  v.w.view_line_up();
  EXPECT_EQ(v.w.top, size - 240);
  v.w.view_home();
  EXPECT_EQ(v.w.top, 0u);
  EXPECT_EQ(page_from(v.w, 1), "abcdefghi\n");
}

TEST(ViewWindow, FileThatShrinksOrVanishesWhileViewed) {
  std::string text = lines(5000, 20);  // 105,000 bytes
  for (uint64_t new_size : {60000ull, 10ull, 0ull}) {
    Viewed v(text);
    v.w.view_end();
    v.dos.shrink(new_size);
    for (Move m : {up, pgup, pgup, end, pgdn, down, home, pgdn, end, up}) {
      apply(v.w, m);
      v.drawn();
      page_from(v.w);  // draws what it can
      // Where the top lands in a cut file is left open; it must only stay within the old size, and
      // every move must return.
      ASSERT_LE(v.w.top, text.size()) << new_size;
    }
    v.w.view_home();
    EXPECT_EQ(v.w.top, 0u);
    // The first line takes 21 bytes with its line feed. Cut to 10 bytes the file yields just
    // those, and cut to 0 it yields nothing.
    EXPECT_EQ(page_from(v.w, 1), new_size ? text.substr(0, std::min<size_t>(21, new_size)) : "");
  }
}

// A DOS whose reads from one offset come back short (a pipe or a network file system may
// do that), and whole everywhere else.
class ShortReadDos : public MemoryDos {
 public:
  ShortReadDos(std::string bytes, uint64_t at, uint32_t limit)
      : MemoryDos(std::move(bytes)), short_at_(at), limit_(limit) {}
  int seek(uint16_t h, uint8_t origin, int64_t offset, uint64_t& position) override {
    int err = MemoryDos::seek(h, origin, offset, position);
    at_ = position;
    return err;
  }
  int read(uint16_t h, uint8_t* buf, uint32_t count, uint32_t& got) override {
    int err = MemoryDos::read(h, buf, at_ == short_at_ ? std::min(count, limit_) : count, got);
    at_ += got;
    return err;
  }

 private:
  uint64_t short_at_, at_ = 0;
  uint32_t limit_;
};

// A top line left behind by the drawing of long lines, then Up: the half before the window
// reads short, and the scan for the line start shifts back once more over it. The data
// must still end exactly where the short read stopped.
TEST(ViewWindow, AShortReadBeforeABackwardShiftKeepsItsEnd) {
  const std::string file = std::string(56, 'x') + "\n" + std::string(6000, 'L') + "\n" +
                           std::string(12000, 'M') + "\n" + std::string(30, '\n');
  const uint64_t second_line = 57;
  for (uint32_t got : {1000u, 2560u, kViewHalf - 1}) {
    ViewedOn<ShortReadDos> v(file, kViewHalf, got);
    for (Move m : {down, down, up}) {
      apply(v.w, m);
      v.drawn();
      peek_page(v.w);
    }
    EXPECT_EQ(v.w.top, second_line) << got;
    EXPECT_EQ(peek_page(v.w), file.substr(second_line, kViewHalf + got - second_line)) << got;
  }
}

}  // namespace
}  // namespace qv
