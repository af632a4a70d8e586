// Writes the default settings record with the title screen off, so a benchmark run goes
// straight to the browser. Built by the bench scripts against the core library.
#include <cstdio>

#include "console/settings_record.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_config FILE\n");
    return 2;
  }
  qv::SettingsRecord r = qv::default_record();
  r.show_title = 0;
  FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(&r, sizeof r, 1, f) != 1 || std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
