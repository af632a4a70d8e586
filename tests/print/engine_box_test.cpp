// Box graphics translation.
#include <gtest/gtest.h>

#include "print/box_table.h"

namespace qv {
namespace {

// Checks box_translate against a table whose bytes spell their own index, so an expected string
// lists the entries chosen: DAh, C4h, BFh must give entries 0, 6 and 1, read as "061". The second
// test walks through the byte values to fix where translation begins and which bytes fall to entry
// 11, shown as B.
const uint8_t kTable[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B'};

std::string translate(std::initializer_list<uint8_t> bytes) {
  std::string s;
  for (uint8_t b : bytes) s += static_cast<char>(box_translate(kTable, b));
  return s;
}

TEST(EngineBox, ShapesAndOthers) {
  EXPECT_EQ(translate({0xDA, 0xC4, 0xBF}), "061");
  EXPECT_EQ(translate({0xB3, 0x82, 0xB3}), "5B5");
  EXPECT_EQ(translate({0xC0, 0xCD, 0xD9, 0x7F}), "263B");
  // Every form of each shape.
  EXPECT_EQ(translate({0xDA, 0xD5, 0xC9, 0xD6, 0xBF, 0xB8, 0xBB, 0xB7}), "00001111");
  EXPECT_EQ(translate({0xC0, 0xD4, 0xC8, 0xD3, 0xD9, 0xBE, 0xBC, 0xBD}), "22223333");
  EXPECT_EQ(translate({0xC5, 0xD8, 0xCE, 0xD7, 0xB3, 0xBA, 0xC4, 0xCD}), "44445566");
  EXPECT_EQ(translate({0xC3, 0xC6, 0xCC, 0xC7, 0xB4, 0xB5, 0xB9, 0xB6}), "77778888");
  EXPECT_EQ(translate({0xC2, 0xD1, 0xCB, 0xD2, 0xC1, 0xCF, 0xCA, 0xD0}), "9999AAAA");
}

TEST(EngineBox, EverythingElse) {
  int shapes = 0;
  for (int c = 0; c < 256; ++c) {
    uint8_t b = static_cast<uint8_t>(c);
    if (c < 0x7F) {
      // Below 7Fh a byte comes back as it is, without using the table.
      EXPECT_EQ(box_translate(kTable, b), b);
      continue;
    }
    if (box_entry(b) != 11) ++shapes;
  }
  EXPECT_EQ(shapes, 40);  // nine shapes of four forms, two lines of two
  // Shading, solid blocks and accented letters are no line shapes, so they share the last entry.
  for (uint8_t b : {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0x80, 0xA8, 0xFF})
    EXPECT_EQ(box_translate(kTable, b), 'B') << int(b);
}

}  // namespace
}  // namespace qv
