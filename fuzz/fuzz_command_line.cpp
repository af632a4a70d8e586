// Fuzz target: the command line (print, pages, inspect) with options drawn from the input
// and a raw settings record of any bytes given with --settings, printing a file of any
// bytes. Everything stays in the run's scratch directory: it is drive C: and where --to
// points, and every device is the null device. The checks:
// nothing crashes; the exit status is 0, 1 or 2; a print that succeeds prints the same
// bytes when run again (nothing depends on what a run before left behind); pages reports
// one count for each of the four print modes.
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/print_cli.h"
#include "console/settings_record.h"
#include "fuzz_support.h"

namespace {

using namespace qv;
using fuzz::check;

const std::string& dir() {
  static const std::string& d = [] () -> const std::string& {
    const std::string& s = fuzz::scratch_dir("cli");
    setenv("QUORVANIX_DRIVE_C", s.c_str(), 1);
    for (const char* dev : {"PRN", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4", "AUX"})
      setenv((std::string("QUORVANIX_") + dev).c_str(), "null", 1);
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    unsetenv("QUORVANIX_ENCODING");
    unsetenv("QUORVANIX_CODEPAGE");
    // The runs' own standard error goes away; a sanitizer's report must not go with it.
    static const int real_err = dup(2);
    __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(real_err)));
    return s;
  }();
  return d;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs one command with its standard output into a file and its standard error away.
int run(const std::vector<std::string>& args, const std::string& out_path) {
  std::fflush(stdout);
  std::fflush(stderr);
  int saved_out = dup(1), saved_err = dup(2);
  int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int null = open("/dev/null", O_WRONLY);
  dup2(out, 1);
  dup2(null, 2);
  int status = print_cli_main(args);
  std::fflush(stdout);
  std::fflush(stderr);
  dup2(saved_out, 1);
  dup2(saved_err, 2);
  close(out);
  close(null);
  close(saved_out);
  close(saved_err);
  return status;
}

// Options as a user may give them, some with odd values.
const char* const kOptions[] = {
    "--mode=0",       "--mode=3",        "--mode=9",        "--header",       "--no-header",
    "--line-numbers", "--margins=5,60",  "--margins=0,0",   "--margins=70,10", "--page-length=12",
    "--skip=2",       "--skip=99",       "--pages=2-3",     "--pages=3-",     "--pages=0-1",
    "--copies=3",     "--redirect",      "--box",           "--filter",       "--encoding=utf-8",
    "--encoding=cp437", "--encoding=auto", "--codepage=cp850", "--codepage=nonesuch", "--verbose",
    "--page-length=0", "--margins=x",    "--bogus",         "--"};
constexpr size_t kOptionCount = sizeof kOptions / sizeof kOptions[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::string& d = dir();
  const uint8_t how = data[0];
  size_t picks = data[1] % 8;
  if (picks > size - 2) picks = size - 2;
  const uint8_t* rest = data + 2 + picks;
  size_t left = size - 2 - picks;
  // A record: the input's next bytes, cut or padded to 362 (or another length now and then).
  size_t record_size = how & 0x40 ? left % 400 : kSettingsSize;
  std::string record(reinterpret_cast<const char*>(rest), std::min(record_size, left));
  record.resize(record_size, '\0');
  std::string text(reinterpret_cast<const char*>(rest) + std::min(record_size, left),
                   left - std::min(record_size, left));
  std::ofstream(d + "/rec.cfg", std::ios::binary | std::ios::trunc) << record;
  std::ofstream(d + "/in.txt", std::ios::binary | std::ios::trunc) << text;

  static const char* const kCommands[] = {"print", "print", "pages", "inspect"};
  const std::string command = kCommands[how % 4];
  std::vector<std::string> args{command};
  if (how & 0x04) args.push_back("--settings=" + d + "/rec.cfg");
  for (size_t i = 0; i < picks; ++i) args.push_back(kOptions[data[2 + i] % kOptionCount]);
  if (command == "print" && !(how & 0x08)) args.push_back("--to=" + d + "/out1.prn");
  args.push_back(d + "/in.txt");

  std::filesystem::remove(d + "/out1.prn");
  std::filesystem::remove(d + "/out2.prn");
  int status = run(args, d + "/stdout1");
  check(status >= 0 && status <= 2, "the exit status is 0, 1 or 2");
  if (status != 0) return 0;
  if (command == "print") {
    std::vector<std::string> again = args;
    for (std::string& a : again)
      if (a == "--to=" + d + "/out1.prn") a = "--to=" + d + "/out2.prn";
    check(run(again, d + "/stdout2") == 0, "a print that worked works again");
    check(slurp(d + "/out1.prn") == slurp(d + "/out2.prn") &&
              slurp(d + "/stdout1") == slurp(d + "/stdout2"),
          "a print gives the same bytes every time");
  } else if (command == "pages") {
    std::string out = slurp(d + "/stdout1");
    for (int m = 0; m < 4; ++m)
      check(out.find("mode " + std::to_string(m) + ": ") != std::string::npos,
            "pages counts every print mode");
  }
  return 0;
}
