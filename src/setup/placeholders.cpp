// PLACEHOLDERS: each is deleted here when its real version lands.
#include "setup/setup_screens.h"

namespace qv {

uint8_t print_menu(Program&) { return 0; }
void print_options(Program&) {}
void install_printer_model(Program&) {}
void printer_code_screen(Program&) {}
void set_menu(Program&) {}
void dir_menu(Program&) {}
void help_menu(Program&) {}
bool info_screen(Program&, bool) { return false; }
void key_summary(Program&) {}

}  // namespace qv
