// Command line: no arguments starts the full-screen program; subcommands run the print
// engine for scripts.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/print_cli.h"
#include "frame/program.h"
#include "frame/program_run.h"
#include "host/code_page.h"
#include "host/dos/host_dos.h"
#include "host/source_date.h"
#include "host/terminal/terminal_machine.h"
#include "host/utf8_text.h"

namespace {

const char* kUsage =
    "Usage: quorvanix                 start the full-screen program in the current directory\n"
    "       quorvanix print [OPTIONS] FILE...   format and print files as one job\n"
    "       quorvanix pages [OPTIONS] FILE      page counts for the four print modes\n"
    "       quorvanix inspect [--encoding E] FILE   the inspection report of a text file\n"
    "       quorvanix --help | --version\n"
    "\n"
    "Print options: --to DEST, --redirect, --settings FILE, --mode N, --header, --no-header,\n"
    "  --line-numbers, --margins L,R, --page-length N, --skip N, --pages A-B, --copies N,\n"
    "  --box, --filter, --verbose, --encoding auto|cp437|utf-8, --codepage NAME\n"
    "Inspect options: --encoding auto|cp437|utf-8\n";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool batch =
      !args.empty() && (args[0] == "print" || args[0] == "pages" || args[0] == "inspect");
  if (!args.empty() && !batch) {
    const std::string& a = args[0];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--version" || a == "-V") {
      std::puts("quorvanix 6.60");
      return 0;
    }
    const char* what = a.size() > 1 && a[0] == '-' ? "option" : "command";
    std::fprintf(stderr, "quorvanix: unknown %s '%s' (try --help)\n", what, a.c_str());
    return 2;
  }
  // A fixed time the header cannot show is refused, as reproducible builds expect.
  long long fixed_now = 0;
  std::string why;
  if (qv::source_date_epoch(fixed_now, why) == qv::FixedTime::refused) {
    std::fprintf(stderr, "quorvanix: %s\n", why.c_str());
    return 2;
  }
  if (batch) return qv::print_cli_main(args);
  qv::TextEncoding encoding = qv::TextEncoding::automatic;
  if (!qv::text_encoding_from_environment(encoding, why)) {
    std::fprintf(stderr, "quorvanix: %s\n", why.c_str());
    return 2;
  }
  // The terminal's character set decides how glyphs are written; number formats stay C.
  std::setlocale(LC_CTYPE, "");
  std::string error;
  auto machine = qv::make_terminal_machine(qv::HostDosConfig::from_environment(), error);
  if (!machine) {
    std::fprintf(stderr, "quorvanix: %s\n", error.c_str());
    return 1;
  }
  auto program = std::make_unique<qv::Program>(*machine);
  program->job.encoding = encoding;
  if (const char* cp = qv::code_page_from_environment(); cp && !program->code_page.select(cp, why))
    program->code_page_error = "QUORVANIX_CODEPAGE: " + why;
  qv::run_program(*program);
  return 0;
}
