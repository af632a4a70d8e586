// Commands whose screens are not in the program yet return to the list: a chain through
// them ends there and never lands on a pull-down opened earlier.
#include <gtest/gtest.h>

#include "frame/program_run.h"
#include "frame_test_util.h"

namespace qv {
namespace {

struct LaterScreens : ::testing::TestWithParam<uint16_t> {};

TEST_P(LaterScreens, AfterTheQuitPromptTheyOpenNoQuitPrompt) {
  test::ProgramOnHeadless t;
  t.disk.write("notes.txt", "hello\r\n");
  for (uint16_t k : {uint16_t{0x1C0D}, uint16_t{0x011B}, uint16_t{'n'}, GetParam()})
    test::key_while_waiting(t.m, k);
  EXPECT_THROW(run_program(t.p), ScriptEnd);  // waiting in the browser again
  EXPECT_FALSE(test::text_at(t.m, 5, 57, "  Quit Quorvanix?")) << t.m.dump();
  EXPECT_TRUE(test::text_at(t.m, 5, 1, "NOTES.TXT"));
}

INSTANTIATE_TEST_SUITE_P(Keys, LaterScreens,
                         ::testing::Values(uint16_t{'v'}, uint16_t{'d'},
                                           uint16_t{'f'}, uint16_t{'x'}));

}  // namespace
}  // namespace qv
