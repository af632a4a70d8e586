// The page-count preview started from the Print pull-down, on a real directory.
#include <string>

#include "print/driver_fixture.h"
#include "setup/setup_screens.h"

namespace qv::test {
namespace {

struct PrintMenuPreviewTest : DriverTest {
  PrintMenuPreviewTest() {
    p.settings.page_length = 12;
    p.settings.skip_lines = 2;
    p.settings.printable_lines = 10;
  }
  std::string count_at(int mode) { return m.text(18 + mode, 45, 5); }
};

// The Print pull-down covers the right part of list column 2: its preview counts the file
// that was under the cursor when the menu opened, not what the screen shows there now.
TEST_F(PrintMenuPreviewTest, CountsTheFileUnderTheCursorInColumnTwo) {
  for (int i = 0; i < 19; ++i) write("F" + std::to_string(10 + i) + ".TXT", "short\n");
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line\n";
  write("ZLAST.TXT", text);
  paint();
  ASSERT_EQ(m.text(5, cell_col(1), 9), "ZLAST.TXT") << m.dump();
  cursor(5, cell_col(1));
  m.key(0x1900);  // Alt-P in the menu
  m.mouse_move(40, 12);
  bool stopped = false;
  try {
    print_menu(p);
  } catch (const ScriptEnd&) {
    stopped = true;  // the table waits for a key
  }
  ASSERT_TRUE(stopped);
  EXPECT_EQ(m.text(16, 1, 9), "ZLAST.TXT") << m.dump();
  EXPECT_EQ(count_at(0), "    3");  // 30 lines on pages of 10
}

}  // namespace
}  // namespace qv::test
