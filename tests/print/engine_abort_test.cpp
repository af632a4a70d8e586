// The Esc check during printing and the abort prompt.
#include <gtest/gtest.h>

#include "console/input.h"
#include "print/abort_check.h"
#include "print/engine_fixture.h"

namespace qv::test {
namespace {

// Checks how a waiting key becomes an abort_code, first by calling check_abort_key directly and
// then through print and format_chunk, which reach the same check while they take bytes. Esc opens
// a prompt whose answer sets the code, except while counting, where it stops the file at once.
// Where a test wants to read the open prompt, it lets the key script run out, and the ScriptEnd
// exception leaves the prompt on the screen.
TEST(EngineAbort, NoKeyGoesOnAndOtherKeysAreThrownAway) {
  Engine e;
  // A stale code is planted so that the first call has to put go_on back, not just leave it.
  e.p.job.abort_code = abort_code::this_file;
  check_abort_key(e.p);
  EXPECT_EQ(e.p.job.abort_code, abort_code::go_on);
  e.m.keys({'a', 'b'});
  check_abort_key(e.p);
  EXPECT_EQ(e.p.job.abort_code, abort_code::go_on);
  // Both keys need to be gone only after the second call, so taking one key per call is enough.
  check_abort_key(e.p);
  EXPECT_TRUE(e.m.script_empty());
}

TEST(EngineAbort, EscWhileCountingStopsWithoutPrompt) {
  Engine e;
  e.p.job.count_only = true;
  std::string screen = e.m.dump();
  e.m.key(key::esc);
  check_abort_key(e.p);
  EXPECT_EQ(e.p.job.abort_code, abort_code::this_file);
  EXPECT_EQ(e.m.dump(), screen);
}

TEST(EngineAbort, PromptTextAndHalfSecondWait) {
  Engine e;
  e.m.key(key::esc);
  uint64_t before = e.m.clock_ms();
  EXPECT_THROW(check_abort_key(e.p), ScriptEnd);
  EXPECT_EQ(e.m.text(12, 10, 50), "[Esc] Abort ALL     [T]his file  or     [C]ontinue");
  EXPECT_EQ(e.m.attr_at(12, 10), e.p.settings.highlite_attr);
  // The time is read from the machine's own clock, so the wait has to go through the machine to be
  // seen here.
  EXPECT_GE(e.m.clock_ms() - before, 500u);
}

TEST(EngineAbort, PromptAnswers) {
  struct {
    std::initializer_list<uint16_t> keys;
    uint8_t code;
    bool chime;
  } cases[] = {{{key::esc, key::esc}, abort_code::whole_job, false},
               {{key::esc, 't'}, abort_code::this_file, true},
               {{key::esc, 'T'}, abort_code::this_file, true},
               {{key::esc, 'x', 'c'}, abort_code::go_on, false},
               {{key::esc, 'C'}, abort_code::go_on, false}};
  for (auto& c : cases) {
    Engine e;
    std::string screen = e.m.dump();
    e.m.keys(c.keys);
    check_abort_key(e.p);
    EXPECT_EQ(e.p.job.abort_code, c.code);
    EXPECT_EQ(!e.m.tones.empty(), c.chime);
    EXPECT_TRUE(e.m.script_empty());
    // The prompt has to put back the cells it covered, whichever answer closed it.
    EXPECT_EQ(e.m.dump(), screen);
  }
}

// Keys typed while printing are taken and thrown away as the text goes by.
TEST(EngineAbort, OtherKeysDoNotPileUp) {
  Engine e;
  e.m.keys({'a', 'b', key::enter});
  std::string out = e.print(std::string(200, 'x') + "\n");
  EXPECT_TRUE(e.m.script_empty());
  EXPECT_EQ(e.p.job.abort_code, abort_code::go_on);
  std::string x80(80, 'x');
  // The margin of 80 cuts 200 characters into 80, 80 and 40. Smart mode turns the line feed after
  // the wrapped text into a blank, which is why a space stands before the closing carriage return.
  EXPECT_EQ(out, x80 + "\r\n" + x80 + "\r\n" + std::string(40, 'x') + " \r\x0C");
}

// T during a file: the chunk stops at once and writes what it has.
TEST(EngineAbort, StopThisFileDuringFormatting) {
  Engine e;
  e.m.keys({key::esc, 't'});
  std::string text = "first\nsecond\n";
  for (size_t i = 0; i < text.size(); ++i) chunk_buffer(e.p)[i] = static_cast<uint8_t>(text[i]);
  // Set by hand because format_chunk is called without print, which otherwise marks the start of
  // the file.
  e.p.job.file_start = true;
  format_chunk(e.p, chunk_buffer(e.p), static_cast<uint32_t>(text.size()));
  EXPECT_EQ(e.p.job.abort_code, abort_code::this_file);
  EXPECT_EQ(e.take_output(), "f");
}

// Dropped and skipped bytes are taken too: Esc is seen in a long run of them.
TEST(EngineAbort, EscSeenInRunsOfDroppedBytes) {
  for (bool trim : {false, true}) {
    Engine e;
    e.p.settings.trim_leading = trim;
    e.p.settings.right_margin = 0;
    e.m.keys({key::esc, 't'});
    std::string text = trim ? std::string(2000, ' ') + "x" : std::string(2000, '\r') + "x";
    for (size_t i = 0; i < text.size(); ++i) chunk_buffer(e.p)[i] = static_cast<uint8_t>(text[i]);
    e.p.job.file_start = true;
    // From a countdown of 5, a run of 2000 bytes reaches a key check many times over, but only if
    // dropped bytes count it down as well.
    e.p.job.key_countdown = 5;
    format_chunk(e.p, chunk_buffer(e.p), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(e.p.job.abort_code, abort_code::this_file);
    // The x behind the run is never reached, so nothing is written.
    EXPECT_EQ(e.take_output(), "");
  }
}

}  // namespace
}  // namespace qv::test
