// The default media of a CUPS destination; see cups_media.h.
#include "host/devices/cups_media.h"

#include "host/devices/cups_library.h"
#include "host/devices/paper.h"

namespace qv {

namespace {

// Asks libcups for a destination's default media and converts its size and margins for page
// layout, falling back to the locale's paper wherever no usable size comes back.
constexpr double kPointsPerHundredthMm = kPointsPerInch / 2540.0;

}  // namespace

Paper cups_default_paper(cups_dest_t* dest) {
  std::string why;
  const CupsApi* c = cups_api(why);
  if (!c || !dest) return locale_paper();
  cups_dinfo_t* info = c->cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest);
  if (!info) return locale_paper();
  cups_size_t size{};
  bool found = c->cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info, 0, &size) != 0;
  c->cupsFreeDestInfo(info);
  if (!found || size.width <= 0 || size.length <= 0) return locale_paper();
  // CUPS measures in hundredths of a millimetre: 21000 by 29700 gives 210 by 297 mm. The margins
  // go to points, so at 72 to the inch 635 becomes 18.
  Paper p = paper_from_mm(size.width / 100.0, size.length / 100.0);
  p.left = size.left * kPointsPerHundredthMm;
  p.right = size.right * kPointsPerHundredthMm;
  p.top = size.top * kPointsPerHundredthMm;
  p.bottom = size.bottom * kPointsPerHundredthMm;
  return p;
}

}  // namespace qv
