// The viewer's tables: the bar's labels fill exactly the columns that answer clicks.
#include "viewer/view_commands.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qv {
namespace {

TEST(ViewBar, LabelsFillTheirFieldsAndFieldsDoNotOverlap) {
  int last = 0;
  for (const Field<ViewAction>& f : view_bar_fields()) {
    EXPECT_EQ(f.row, 24);
    EXPECT_GT(f.first, last) << f.first;
    EXPECT_LE(f.last, 79);
    if (f.label) {
      EXPECT_EQ(std::strlen(f.label), f.last - f.first + 1u) << f.label;
    }
    last = f.last;
  }
}

}  // namespace
}  // namespace qv
