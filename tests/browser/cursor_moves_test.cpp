// Cursor moves over lists of several shapes: each key from a cell lands on a given cell.
#include "support/browser_fixture.h"

namespace qv {
namespace {

struct MoveCase {
  int entries;
  int row, col;
  uint16_t k;
  int to_row, to_col;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.entries << " entries, from " << c.row << "," << c.col << " key " << std::hex << c.k;
}

class CursorMoves : public BrowserTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CursorMoves, KeyLandsOnTheCell) {
  const MoveCase& c = GetParam();
  set_numbered(c.entries);
  paint();
  p.con.cur_row = c.row;
  p.con.cur_col = c.col;
  m.key(c.k);
  EXPECT_EQ(run(), -1);
  EXPECT_TRUE(cursor_at(c.to_row, c.to_col)) << p.con.cur_row << "," << p.con.cur_col;
  // The bar is on the new cell and only there.
  EXPECT_EQ(m.attr_at(c.to_row, c.to_col), p.settings.cursor_attr);
  EXPECT_EQ(m.attr_at(c.to_row, c.to_col + 12), p.settings.cursor_attr);
  if (c.row != c.to_row || c.col != c.to_col) {
    EXPECT_EQ(m.attr_at(c.row, c.col), p.settings.normal_attr);
  }
}

// 30 entries: column 1 full (rows 5 to 23), column 14 rows 5 to 15.
INSTANTIATE_TEST_SUITE_P(
    Table, CursorMoves,
    ::testing::Values(MoveCase{30, 5, 1, key::up, 5, 1}, MoveCase{30, 5, 1, key::left, 5, 1},
                      MoveCase{30, 6, 1, key::up, 5, 1}, MoveCase{30, 5, 14, key::up, 23, 1},
                      MoveCase{30, 5, 14, key::left, 5, 1}, MoveCase{30, 6, 1, key::left, 5, 14},
                      MoveCase{30, 15, 14, key::down, 15, 14},
                      MoveCase{30, 23, 1, key::down, 5, 14}, MoveCase{30, 5, 1, key::right, 5, 14},
                      MoveCase{30, 5, 14, key::right, 6, 1}, MoveCase{30, 16, 1, key::right, 17, 1},
                      MoveCase{30, 23, 1, key::right, 5, 14}, MoveCase{30, 10, 14, key::home, 5, 1},
                      MoveCase{30, 6, 1, key::end, 15, 14},
                      MoveCase{114, 23, 66, key::right, 23, 66},
                      MoveCase{114, 23, 66, key::down, 23, 66},
                      MoveCase{114, 23, 53, key::down, 5, 66},
                      MoveCase{114, 5, 66, key::up, 23, 53}, MoveCase{114, 7, 1, key::left, 6, 66},
                      // A last entry at the foot of a full column stays put.
                      MoveCase{19, 23, 1, key::down, 23, 1}, MoveCase{19, 23, 1, key::right, 23, 1},
                      MoveCase{3, 7, 1, key::right, 7, 1}, MoveCase{0, 5, 1, key::end, 5, 1}));

}  // namespace
}  // namespace qv
