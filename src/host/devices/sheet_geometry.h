// Where the engine's lines and columns stand on a sheet of paper: the page's lines spread
// over the sheet's height, columns at their pitch from the left edge (where column 1 of a
// continuous-form printer stands), all scaled to fit inside a printer's hardware margins.
#pragma once

#include <cstdint>
#include <string>

namespace qv {

constexpr double kPointsPerInch = 72.0;

// A sheet and the margins its printer cannot print in, in points.
struct Paper {
  double width = 0, height = 0;
  double left = 0, right = 0, top = 0, bottom = 0;
  std::string name;  // "A4", "Letter" or the size in millimetres, for the verbose line
};

Paper a4_paper();
Paper letter_paper();
// A size in millimetres: A4 and Letter by name, when it is one of them.
Paper paper_from_mm(double width_mm, double height_mm);

struct SheetGeometry {
  double width = 0, height = 0;  // the page as drawn, before scaling (the sheet)
  double line_pitch = 0;         // points from one line to the next
  double column_origin = 0;      // points from the sheet's left edge to column 1
  double scale = 1;              // the sheet drawn into the printable area
  double origin_x = 0, origin_y = 0;  // where the sheet's top left corner lands
  uint32_t clip_width = 0;       // from column 1 to the sheet's right edge, in the interpreter's units
};

// page_length lines (at least 1) on the paper. Column 1 stands where it does on a
// continuous-form printer: 80 columns of pica centred on the sheet (a quarter inch in on
// Letter), so 132 compressed columns fit A4 and Letter too.
SheetGeometry sheet_geometry(const Paper& paper, uint16_t page_length);

// Box-drawing and block characters: drawn the line's full height, so they join.
constexpr bool joins_cells(char32_t ch) { return ch >= 0x2500 && ch <= 0x259F; }

// A position in the interpreter's units (1/3600 inch) in points.
constexpr double units_to_points(uint32_t units) { return units / 50.0; }

}  // namespace qv
