// The paper of the user's locale (LC_PAPER), for pages no printer has told the size of.
#include <langinfo.h>
#include <locale.h>

#include <cstdint>

#include "host/devices/paper.h"

namespace qv {

Paper locale_paper() {
  locale_t loc = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0));
  if (!loc) return a4_paper();
  // glibc gives the sizes in millimetres as the pointer's value.
  auto height = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, loc)));
  auto width = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, loc)));
  freelocale(loc);
  if (width <= 0 || height <= 0) return a4_paper();
  return paper_from_mm(width, height);
}

}  // namespace qv
