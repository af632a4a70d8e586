// PLACEHOLDERS: each is deleted here when its real version lands.
#include "setup/setup_screens.h"

namespace qv {

void set_menu(Program&) {}
void dir_menu(Program&) {}
void help_menu(Program&) {}
bool info_screen(Program&, bool) { return false; }
void key_summary(Program&) {}

}  // namespace qv
