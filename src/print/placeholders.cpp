// PLACEHOLDERS: each is deleted here when its real version lands.
#include "print/print_engine.h"

namespace qv {


}  // namespace qv
