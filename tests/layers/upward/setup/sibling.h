// Setup and files are siblings: neither includes the other.
#include "files/file_screens.h"
#include "print/print_core.h"
