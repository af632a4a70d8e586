// Sheet sizes and the layout of lines and columns on them; see sheet_geometry.h.
#include "host/devices/sheet_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/devices/page_codes.h"

namespace qv {

namespace {

constexpr double kPointsPerMm = kPointsPerInch / 25.4;
constexpr double kPicaLineInches = 8.0;  // 80 columns at 10 characters per inch

}  // namespace

Paper a4_paper() { return {210 * kPointsPerMm, 297 * kPointsPerMm, 0, 0, 0, 0, "A4"}; }
Paper letter_paper() { return {8.5 * kPointsPerInch, 11 * kPointsPerInch, 0, 0, 0, 0, "Letter"}; }

Paper paper_from_mm(double width_mm, double height_mm) {
  auto near = [](double a, double b) { return std::fabs(a - b) < 1.0; };
  if (near(width_mm, 210) && near(height_mm, 297)) return a4_paper();
  if (near(width_mm, 215.9) && near(height_mm, 279.4)) return letter_paper();
  char name[48];
  std::snprintf(name, sizeof name, "%.0fx%.0f mm", width_mm, height_mm);
  return {width_mm * kPointsPerMm, height_mm * kPointsPerMm, 0, 0, 0, 0, name};
}

SheetGeometry sheet_geometry(const Paper& paper, uint16_t page_length) {
  SheetGeometry g;
  g.width = paper.width;
  g.height = paper.height;
  g.line_pitch = paper.height / std::max<uint16_t>(page_length, 1);
  g.column_origin = std::max(0.0, (paper.width - kPicaLineInches * kPointsPerInch) / 2);
  g.clip_width = static_cast<uint32_t>((paper.width - g.column_origin) / kPointsPerInch *
                                           kUnitsPerInch +
                                       0.5);
  double room_w = paper.width - paper.left - paper.right;
  double room_h = paper.height - paper.top - paper.bottom;
  if (room_w <= 0 || room_h <= 0) return g;  // margins that leave nothing: ignore them
  g.scale = std::min({1.0, room_w / paper.width, room_h / paper.height});
  // Centred in the printable area, so no margin is narrower than the printer's own.
  g.origin_x = paper.left + (room_w - g.scale * paper.width) / 2;
  g.origin_y = paper.top + (room_h - g.scale * paper.height) / 2;
  return g;
}

}  // namespace qv
