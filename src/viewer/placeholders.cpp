// PLACEHOLDERS: each is deleted here when its real version lands.
#include "viewer/viewer.h"

namespace qv {

void view_menu(Program&) {}
void view_file(Program&) {}

}  // namespace qv
