// Command line: no arguments starts the full-screen program; subcommands run the print
// engine for scripts.
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/help_texts.h"
#include "cli/print_cli.h"
#include "frame/program.h"
#include "frame/program_run.h"
#include "host/code_page.h"
#include "host/dos/host_dos.h"
#include "host/messages_out.h"
#include "host/source_date.h"
#include "host/terminal/terminal_machine.h"
#include "host/utf8_text.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool batch =
      !args.empty() && (args[0] == "print" || args[0] == "pages" || args[0] == "inspect");
  if (!args.empty() && !batch) {
    const std::string& a = args[0];
    if (a == "--help" || a == "-h") return qv::write_standard_output(qv::help_text(""));
    if (a == "--version" || a == "-V") return qv::write_standard_output(qv::kVersionText);
    const char* what = a.size() > 1 && a[0] == '-' ? "option" : "command";
    qv::say_on_stderr(std::string("unknown ") + what + " '" + a + "' (try --help)");
    return 2;
  }
  // A fixed time the header cannot show is refused, as reproducible builds expect.
  long long fixed_now = 0;
  std::string why;
  if (qv::source_date_epoch(fixed_now, why) == qv::FixedTime::refused) {
    qv::say_on_stderr(why);
    return 2;
  }
  if (batch) return qv::print_cli_main(args);
  qv::TextEncoding encoding = qv::TextEncoding::automatic;
  if (!qv::text_encoding_from_environment(encoding, why)) {
    qv::say_on_stderr(why);
    return 2;
  }
  // The terminal's character set decides how glyphs are written; number formats stay C.
  std::setlocale(LC_CTYPE, "");
  std::string error;
  auto machine = qv::make_terminal_machine(qv::HostDosConfig::from_environment(), error);
  if (!machine) {
    qv::say_on_stderr(error);
    return 1;
  }
  auto program = std::make_unique<qv::Program>(*machine);
  program->job.encoding = encoding;
  if (const char* cp = qv::code_page_from_environment(); cp && !program->code_page.select(cp, why))
    program->code_page_error = "QUORVANIX_CODEPAGE: " + why;
  qv::run_program(*program);
  return 0;
}
