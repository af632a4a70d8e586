// The DOS services stand below the terminal: they never include it.
#include "host/terminal/key_table.h"
#include "host/machine.h"
