// Lines and columns on a sheet: the page's lines over the sheet's height, column 1 where a
// continuous-form printer has it, and the printer's margins.
#include "host/devices/sheet_geometry.h"

#include <gtest/gtest.h>

#include "host/devices/page_codes.h"

namespace qv {
namespace {

TEST(SheetGeometry, LinesSpreadOverTheSheetAndColumnsFit) {
  struct Case {
    const char* what;
    Paper paper;
    uint16_t lines;
    double pitch;   // points between lines
    double origin;  // points to column 1
  } cases[] = {
      {"66 lines on Letter: six to the inch", letter_paper(), 66, 12.0, 18.0},
      {"66 lines fill A4", a4_paper(), 66, 841.89 / 66, (595.28 - 576) / 2},
      {"the laser model's 59 lines", letter_paper(), 59, 792.0 / 59, 18.0},
      {"72 lines", letter_paper(), 72, 11.0, 18.0},
      {"zero lines counts as one", letter_paper(), 0, 792.0, 18.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SheetGeometry g = sheet_geometry(c.paper, c.lines);
    EXPECT_NEAR(g.line_pitch, c.pitch, 0.01);
    EXPECT_NEAR(g.column_origin, c.origin, 0.01);
    EXPECT_DOUBLE_EQ(g.scale, 1.0);
    // 80 pica columns and 132 compressed ones fit inside the clip; 81 pica do not.
    EXPECT_GE(g.clip_width, 80u * kPicaWidth);
    EXPECT_GE(g.clip_width, 132u * kCompressedWidth);
    EXPECT_GE(g.clip_width, 132u * kLaserCompressedWidth);
    EXPECT_LT(g.clip_width, 86u * kPicaWidth);
  }
}

TEST(SheetGeometry, HardwareMarginsScaleTheSheetInsideThem) {
  Paper p = letter_paper();
  p.left = p.right = 18;  // a quarter inch each side
  p.top = p.bottom = 36;  // half an inch at top and bottom
  SheetGeometry g = sheet_geometry(p, 66);
  EXPECT_NEAR(g.scale, (792.0 - 72) / 792, 1e-9);  // the height is the tighter
  // Lines and columns are kept; the whole sheet lands inside the printable area.
  EXPECT_NEAR(g.line_pitch, 12.0, 1e-9);
  EXPECT_NEAR(g.origin_y, 36.0, 1e-9);
  EXPECT_GE(g.origin_x, 18.0);
  EXPECT_LE(g.origin_x + g.scale * g.width, 612.0 - 18 + 1e-9);
  EXPECT_NEAR(g.origin_x * 2 + g.scale * g.width, 612.0, 1e-9);  // centred across
  // Margins that leave no room are not believed.
  Paper none = letter_paper();
  none.left = none.right = 400;
  EXPECT_DOUBLE_EQ(sheet_geometry(none, 66).scale, 1.0);
}

TEST(SheetGeometry, PaperFromMillimetres) {
  EXPECT_EQ(paper_from_mm(210, 297).name, "A4");
  EXPECT_EQ(paper_from_mm(215.9, 279.4).name, "Letter");
  EXPECT_NEAR(paper_from_mm(215.9, 279.4).height, 792.0, 1e-9);
  Paper legal = paper_from_mm(215.9, 355.6);
  EXPECT_EQ(legal.name, "216x356 mm");
  EXPECT_NEAR(legal.height, 1008.0, 0.01);
}

}  // namespace
}  // namespace qv
